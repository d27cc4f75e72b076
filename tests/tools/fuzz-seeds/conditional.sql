CREATE OR REPLACE PROCEDURE cc IS
BEGIN
  $IF DBMS_DB_VERSION.VER_LE_10 $THEN
    NULL;
  $ELSIF $$debug $THEN
    dbms_output.put_line('debug');
  $ELSE
    $ERROR 'unsupported' $END
  $END
  --## pseudo comment
  NULL;
END cc;
/
