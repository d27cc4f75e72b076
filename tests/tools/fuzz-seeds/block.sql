DECLARE
  v NUMBER := 0;
  s VARCHAR2(100) := q'[it's]' || 'x''y' || N'z';
BEGIN
  FOR i IN 1 .. 10 LOOP
    IF MOD(i, 2) = 0 THEN
      v := v + i * 1.5e2;
    ELSIF i > 7 THEN
      EXIT;
    ELSE
      NULL; -- nothing
    END IF;
  END LOOP;
  /* block comment */
  CASE v WHEN 1 THEN s := 'a'; ELSE s := 'b'; END CASE;
EXCEPTION
  WHEN OTHERS THEN
    RAISE;
END;
/
