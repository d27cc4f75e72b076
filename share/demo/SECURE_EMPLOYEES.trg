CREATE OR REPLACE TRIGGER secure_employees
   BEFORE INSERT OR UPDATE OR DELETE
   ON employees
BEGIN
   IF TO_CHAR (SYSDATE, 'DY', 'NLS_DATE_LANGUAGE=ENGLISH') IN ('SAT', 'SUN')
   THEN
      raise_application_error (-20205, 'You may only change employee data during normal working days');
   END IF;
END secure_employees;
/
