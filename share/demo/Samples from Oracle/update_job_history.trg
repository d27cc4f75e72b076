CREATE OR REPLACE TRIGGER update_job_history
   AFTER UPDATE OF job_id, department_id
   ON employees
   FOR EACH ROW
BEGIN
   add_job_history (:old.employee_id, :old.hire_date, SYSDATE, :old.job_id, :old.department_id);
END update_job_history;
/
