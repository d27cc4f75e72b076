CREATE OR REPLACE PACKAGE BODY dbg_demo
IS
   TYPE t_lines IS TABLE OF VARCHAR2 (4000)
      INDEX BY PLS_INTEGER;

   g_level   PLS_INTEGER := c_level_error;
   g_lines   t_lines;

   PROCEDURE set_level (p_level IN PLS_INTEGER)
   IS
   BEGIN
      IF p_level NOT BETWEEN c_level_off AND c_level_trace
      THEN
         raise_application_error (-20001, 'Unknown trace level ' || p_level);
      END IF;

      g_level := p_level;
   END set_level;

   FUNCTION get_level
      RETURN PLS_INTEGER
   IS
   BEGIN
      RETURN g_level;
   END get_level;

   PROCEDURE put (p_text IN VARCHAR2, p_level IN PLS_INTEGER DEFAULT c_level_info)
   IS
   BEGIN
      IF p_level <= g_level
      THEN
         g_lines (g_lines.COUNT + 1) := TO_CHAR (SYSTIMESTAMP, 'hh24:mi:ss.ff3') || ' ' || SUBSTR (p_text, 1, 3980);
      END IF;

      IF g_lines.COUNT >= 100
      THEN
         flush;
      END IF;
   END put;

   PROCEDURE put_value (p_name IN VARCHAR2, p_value IN NUMBER)
   IS
   BEGIN
      put (p_name || ' = ' || NVL (TO_CHAR (p_value), '<null>'), c_level_trace);
   END put_value;

   PROCEDURE put_value (p_name IN VARCHAR2, p_value IN DATE)
   IS
   BEGIN
      put (p_name || ' = ' || NVL (TO_CHAR (p_value, 'yyyy-mm-dd hh24:mi:ss'), '<null>'), c_level_trace);
   END put_value;

   PROCEDURE flush
   IS
      i   PLS_INTEGER;
   BEGIN
      i := g_lines.FIRST;

      WHILE i IS NOT NULL
      LOOP
         DBMS_OUTPUT.put_line (g_lines (i));
         i := g_lines.NEXT (i);
      END LOOP;

      g_lines.delete;
   END flush;
END dbg_demo;
/
