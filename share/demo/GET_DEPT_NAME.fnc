CREATE OR REPLACE FUNCTION get_dept_name (p_deptno IN NUMBER)
   RETURN VARCHAR2
IS
   l_name   departments.department_name%TYPE;
BEGIN
   IF p_deptno IS NULL
   THEN
      RETURN NULL;
   END IF;

   SELECT department_name
     INTO l_name
     FROM departments
    WHERE department_id = p_deptno;

   RETURN l_name;
EXCEPTION
   WHEN NO_DATA_FOUND
   THEN
      RETURN 'Unknown (' || p_deptno || ')';
END get_dept_name;
/
