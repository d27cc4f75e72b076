CREATE OR REPLACE TYPE BODY position_im
AS
   CONSTRUCTOR FUNCTION position_im (p_x IN NUMBER, p_y IN NUMBER)
      RETURN SELF AS RESULT
   IS
   BEGIN
      self.x_coord := NVL (p_x, 0);
      self.y_coord := NVL (p_y, 0);
      self.label := NULL;
      RETURN;
   END;

   MEMBER FUNCTION distance_to (p_other IN position_im)
      RETURN NUMBER
   IS
   BEGIN
      IF p_other IS NULL
      THEN
         RETURN NULL;
      END IF;

      RETURN SQRT (POWER (p_other.x_coord - x_coord, 2) + POWER (p_other.y_coord - y_coord, 2));
   END distance_to;

   MEMBER FUNCTION quadrant
      RETURN PLS_INTEGER
   IS
   BEGIN
      IF x_coord = 0 OR y_coord = 0
      THEN
         RETURN 0;
      ELSIF x_coord > 0 AND y_coord > 0
      THEN
         RETURN 1;
      ELSIF x_coord < 0 AND y_coord > 0
      THEN
         RETURN 2;
      ELSIF x_coord < 0 AND y_coord < 0
      THEN
         RETURN 3;
      ELSE
         RETURN 4;
      END IF;
   END quadrant;

   MEMBER PROCEDURE move_by (SELF IN OUT NOCOPY position_im, p_dx IN NUMBER, p_dy IN NUMBER)
   IS
   BEGIN
      x_coord := x_coord + NVL (p_dx, 0);
      y_coord := y_coord + NVL (p_dy, 0);
   END move_by;

   ORDER MEMBER FUNCTION compare_to (p_other IN position_im)
      RETURN INTEGER
   IS
      l_mine     NUMBER := x_coord * x_coord + y_coord * y_coord;
      l_theirs   NUMBER := p_other.x_coord * p_other.x_coord + p_other.y_coord * p_other.y_coord;
   BEGIN
      RETURN SIGN (l_mine - l_theirs);
   END compare_to;
END;
/
