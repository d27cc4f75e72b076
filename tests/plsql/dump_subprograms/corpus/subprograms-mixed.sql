CREATE OR REPLACE PROCEDURE outer_proc (p_id IN NUMBER, p_name IN OUT NOCOPY VARCHAR2, p_flag BOOLEAN DEFAULT TRUE)
IS
  l_count PLS_INTEGER := 0;
  PROCEDURE log_it (p_text VARCHAR2);
  FUNCTION twice (p_n NUMBER := 1) RETURN NUMBER;
  PROCEDURE log_it (p_text VARCHAR2) IS
  BEGIN
    dbms_output.put_line(p_text);
  END log_it;
  FUNCTION twice (p_n NUMBER := 1) RETURN NUMBER IS
  BEGIN
    IF p_n IS NULL THEN
      RETURN 0;
    END IF;
    RETURN p_n * 2;
  END;
BEGIN
  l_count := twice(p_id);
  log_it(p_name || ' ' || l_count);
  IF p_flag THEN
    p_name := upper(p_name);
  END IF;
END outer_proc;
/
