-- Employees listed under their managers, with the depth of each level.
SELECT LPAD (' ', 2 * (LEVEL - 1)) || e.last_name AS employee,
       e.job_id,
       LEVEL AS depth,
       get_dept_name (e.department_id) AS department
  FROM employees e
START WITH e.manager_id IS NULL
CONNECT BY PRIOR e.employee_id = e.manager_id
ORDER SIBLINGS BY e.last_name;
