CREATE OR REPLACE PACKAGE BODY et_debug
IS
   g_started   TIMESTAMP;
   g_marks     PLS_INTEGER := 0;

   PROCEDURE start_timer
   IS
   BEGIN
      g_started := SYSTIMESTAMP;
      g_marks := 0;
      dbg_demo.put ('timer started', dbg_demo.c_level_trace);
   END start_timer;

   FUNCTION elapsed_ms
      RETURN NUMBER
   IS
      l_diff   INTERVAL DAY TO SECOND;
   BEGIN
      IF g_started IS NULL
      THEN
         RETURN 0;
      END IF;

      l_diff := SYSTIMESTAMP - g_started;
      RETURN EXTRACT (DAY FROM l_diff) * 86400000
             + EXTRACT (HOUR FROM l_diff) * 3600000
             + EXTRACT (MINUTE FROM l_diff) * 60000
             + EXTRACT (SECOND FROM l_diff) * 1000;
   END elapsed_ms;

   PROCEDURE mark (p_what IN VARCHAR2)
   IS
   BEGIN
      g_marks := g_marks + 1;
      dbg_demo.put (g_marks || '. ' || p_what || ': ' || ROUND (elapsed_ms) || ' ms');
   END mark;

   PROCEDURE log_error (p_where IN VARCHAR2)
   IS
      PRAGMA AUTONOMOUS_TRANSACTION;
   BEGIN
      INSERT INTO demo_error_log (logged_at, location, error_code, error_text)
           VALUES (SYSDATE, p_where, SQLCODE, SUBSTR (SQLERRM, 1, 512));

      COMMIT;
   EXCEPTION
      WHEN OTHERS
      THEN
         ROLLBACK;
         dbg_demo.put ('cannot log an error at ' || p_where, dbg_demo.c_level_error);
   END log_error;
END et_debug;
/
