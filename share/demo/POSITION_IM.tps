-- A point on a two-dimensional map: the object type the demo's
-- inventory-movement code passes around.
CREATE OR REPLACE TYPE position_im AS OBJECT (
   x_coord      NUMBER,
   y_coord      NUMBER,
   label        VARCHAR2 (30),
   CONSTRUCTOR FUNCTION position_im (p_x IN NUMBER, p_y IN NUMBER)
      RETURN SELF AS RESULT,
   MEMBER FUNCTION distance_to (p_other IN position_im)
      RETURN NUMBER,
   MEMBER FUNCTION quadrant
      RETURN PLS_INTEGER,
   MEMBER PROCEDURE move_by (SELF IN OUT NOCOPY position_im, p_dx IN NUMBER, p_dy IN NUMBER),
   ORDER MEMBER FUNCTION compare_to (p_other IN position_im)
      RETURN INTEGER
);
/
