SELECT d.name, COUNT(*) cnt, SUM(e.sal) OVER (PARTITION BY d.id ORDER BY e.hired) running
  FROM dept d JOIN emp e ON e.dept_id = d.id
 WHERE e.sal > (SELECT AVG(sal) FROM emp) AND d.name IN ('A', 'B', 'C') OR e.comm IS NULL
 GROUP BY d.name HAVING COUNT(*) > 1
 ORDER BY 2 DESC NULLS LAST;
WITH x AS (SELECT LEVEL n FROM dual CONNECT BY LEVEL <= 5) SELECT n FROM x;
INSERT INTO t (a, b) SELECT a, b FROM s WHERE a(+) = b;
UPDATE t SET a = DECODE(a, 1, 2, 3) WHERE ROWNUM < 10;
