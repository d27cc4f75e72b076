CREATE TABLE audit_log (id NUMBER, note VARCHAR2(100));

CREATE OR REPLACE PROCEDURE log_note (p_note IN VARCHAR2) IS
BEGIN
  INSERT INTO audit_log (id, note) VALUES (1, p_note);
END;
/
