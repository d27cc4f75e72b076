DECLARE
  x NUMBER := 0;
  y NUMBER;
BEGIN
  <<outer>>
  BEGIN
    NULL;
  END outer;
  IF x > 0 AND y IS NULL THEN
    x := 1;
  ELSIF x < 0 THEN
    x := -1;
  ELSE
    NULL;
  END IF;
  FOR i IN REVERSE 1 .. 3 LOOP
    y := i;
    EXIT WHEN y > 2;
  END LOOP;
  <<l1>>
  WHILE x < 10 LOOP
    x := x + 1;
    EXIT l1 WHEN x = 5;
  END LOOP l1;
  LOOP
    EXIT;
  END LOOP;
  CASE x
    WHEN 1 THEN NULL;
    WHEN 2 THEN x := 3;
    ELSE NULL;
  END CASE;
  CASE
    WHEN x = 1 THEN
      y := CASE WHEN x > 0 THEN 1 ELSE 2 END;
  END CASE;
  GOTO the_end;
  <<the_end>>
  RETURN;
END;
/
