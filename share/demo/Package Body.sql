CREATE OR REPLACE PACKAGE BODY emp_payroll
IS
   c_max_raise   CONSTANT NUMBER := 0.25;

   FUNCTION annual_pay (p_empno IN NUMBER)
      RETURN NUMBER
   IS
      l_sal    employees.salary%TYPE;
      l_comm   employees.commission_pct%TYPE;
   BEGIN
      SELECT salary, commission_pct
        INTO l_sal, l_comm
        FROM employees
       WHERE employee_id = p_empno;

      RETURN l_sal * 12 * (1 + NVL (l_comm, 0));
   END annual_pay;

   PROCEDURE give_raise (p_empno IN NUMBER, p_pct IN NUMBER)
   IS
   BEGIN
      IF p_pct IS NULL OR p_pct <= 0
      THEN
         raise_application_error (-20010, 'A raise must be positive');
      ELSIF p_pct > c_max_raise
      THEN
         raise_application_error (-20011, 'A raise above ' || c_max_raise * 100 || '% needs approval');
      END IF;

      UPDATE employees
         SET salary = salary * (1 + p_pct)
       WHERE employee_id = p_empno;

      IF SQL%ROWCOUNT = 0
      THEN
         raise_application_error (-20012, 'No employee ' || p_empno);
      END IF;

      dbg_demo.put ('raise of ' || p_pct || ' for ' || p_empno);
   END give_raise;

   PROCEDURE raise_department (p_deptno IN NUMBER, p_pct IN NUMBER)
   IS
   BEGIN
      et_debug.start_timer;

      FOR r IN (SELECT employee_id
                  FROM employees
                 WHERE department_id = p_deptno)
      LOOP
         BEGIN
            give_raise (r.employee_id, p_pct);
         EXCEPTION
            WHEN OTHERS
            THEN
               et_debug.log_error ('raise_department ' || r.employee_id);
         END;
      END LOOP;

      et_debug.mark ('department ' || get_dept_name (p_deptno));
   END raise_department;
END emp_payroll;
/
