-- Tracing helpers the other demo units call while they run.
CREATE OR REPLACE PACKAGE dbg_demo
IS
   c_level_off     CONSTANT PLS_INTEGER := 0;
   c_level_error   CONSTANT PLS_INTEGER := 1;
   c_level_info    CONSTANT PLS_INTEGER := 2;
   c_level_trace   CONSTANT PLS_INTEGER := 3;

   PROCEDURE set_level (p_level IN PLS_INTEGER);

   FUNCTION get_level
      RETURN PLS_INTEGER;

   PROCEDURE put (p_text IN VARCHAR2, p_level IN PLS_INTEGER DEFAULT c_level_info);

   PROCEDURE put_value (p_name IN VARCHAR2, p_value IN NUMBER);

   PROCEDURE put_value (p_name IN VARCHAR2, p_value IN DATE);

   PROCEDURE flush;
END dbg_demo;
/
