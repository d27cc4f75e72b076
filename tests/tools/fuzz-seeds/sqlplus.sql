SET DEFINE OFF;
PROMPT creating objects
REM a remark
DEFINE x = 10
ACCEPT y PROMPT 'Value: '
@other_script.sql
CREATE TABLE t (a NUMBER(10, 2) NOT NULL, b VARCHAR2(30 CHAR) DEFAULT 'x', CONSTRAINT t_pk PRIMARY KEY (a));
CREATE OR REPLACE VIEW v AS SELECT a FROM t;
EXEC dbms_output.put_line('&x');
