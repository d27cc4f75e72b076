/* The PL/SQL grammar. Bison builds the automaton from this file (--xml) and the rule
   actions (custom skeleton); tools/grammar converts the automaton into our tables and
   TOracle7Parser::yyparse drives them. Rule order matters: a reduce/reduce conflict goes
   to the earlier rule, a shift/reduce conflict to the shift. No precedence, no mid-rule
   actions: either would change the automaton; tools/grammar pins the conflict counts.
   Actions run as members of TOracle7Parser: $$ is yyval, $k a value stack entry.
   yyNode($$) stands where the rule's factory builds its node; the call is in the comment
   beside it, in the notation of tools/nodegen/actions.py, which turns it into the typed
   call of the generated factories when the actions are built (and fails on a call the
   node table does not have). The compound-trigger nodes and the WITH clause's PL/SQL
   declarations are made by their constructors, in every kind of parse. The other helpers
   steer the lexer and report or forgive errors. */

%define api.value.type {YYSType}
%define lr.type lalr
%define lr.default-reduction consistent

%token CHARACTER_LITERAL 257 "<character literal>"
%token DQ_STRING 258 "<\"string\">"
%token SQ_STRING 259 "<'string'>"
%token NUMERIC_LITERAL 260 "<numeric literal>"
%token IDENTIFIER 261 "<identifier>"
%token PSEUDO_COMMENT 262 "<pseudo comment>"
%token DOTDOT 264 ".."
%token NE 265 "<>"
%token POWER 266 "**"
%token LLABEL 267 "<<"
%token RLABEL 268 ">>"
%token GE 269 ">="
%token LE 270 "<="
%token NE2 271 "!="
%token NE3 272 "^="
%token NE4 273 "~="
%token ASSIGN 274 ":="
%token ARROW 275 "=>"
%token CONCAT 276 "||"
%token OUTJOIN 277 "(+)"
%token PP_ELSE 278 "$ELSE"
%token PP_ELSIF 279 "$ELSIF"
%token PP_END 280 "$END"
%token PP_ERROR 281 "$ERROR"
%token PP_IF 282 "$IF"
%token PP_THEN 283 "$THEN"
%token KW_A 284 "A"
%token KW_ACCESSIBLE 285 "ACCESSIBLE"
%token KW_AFTER 286 "AFTER"
%token KW_AFTER_STATEMENT 287 "AFTER_STATEMENT"
%token KW_AFTER_EACH 288 "AFTER_EACH"
%token KW_AGENT 289 "AGENT"
%token KW_AGGREGATE 290 "AGGREGATE"
%token KW_ALL 291 "ALL"
%token KW_AND 293 "AND"
%token KW_ANY 294 "ANY"
%token KW_ARRAY 295 "ARRAY"
%token KW_AS 296 "AS"
%token KW_ASC 297 "ASC"
%token KW_AUTHID 298 "AUTHID"
%token KW_AUTOMATIC 299 "AUTOMATIC"
%token KW_AUTONOMUS_TRANSACTION 300 "AUTONOMUS_TRANSACTION"
%token KW_BEFORE 301 "BEFORE"
%token KW_BEFORE_STATEMENT 302 "BEFORE_STATEMENT"
%token KW_BEFORE_EACH 303 "BEFORE_EACH"
%token KW_BEGIN 304 "BEGIN"
%token KW_BETWEEN 305 "BETWEEN"
%token KW_BLOCK 306 "BLOCK"
%token KW_BODY 307 "BODY"
%token KW_BOTH 308 "BOTH"
%token KW_BREADTH 309 "BREADTH"
%token KW_BULK 310 "BULK"
%token KW_BULK_EXCEPTIONS 311 "BULK_EXCEPTIONS"
%token KW_BULK_ROWCOUNT 312 "BULK_ROWCOUNT"
%token KW_BY 313 "BY"
%token KW_BYTE 314 "BYTE"
%token KW_C 315 "C"
%token KW_CALL 316 "CALL"
%token KW_CALLING 317 "CALLING"
%token KW_CASE 318 "CASE"
%token KW_CAST 319 "CAST"
%token KW_CHAR 320 "CHAR"
%token KW_CHAR_CS 321 "CHAR_CS"
%token KW_CHARSETFORM 322 "CHARSETFORM"
%token KW_CHARSETID 323 "CHARSETID"
%token KW_CHECK 324 "CHECK"
%token KW_CHR 325 "CHR"
%token KW_CLOSE 326 "CLOSE"
%token KW_CLUSTER 327 "CLUSTER"
%token KW_COLLECT 328 "COLLECT"
%token KW_COMMIT 329 "COMMIT"
%token KW_COMMITTED 330 "COMMITTED"
%token KW_COMPOUND 331 "COMPOUND"
%token KW_CONNECT 332 "CONNECT"
%token KW_CONNECT_BY_ROOT 333 "CONNECT_BY_ROOT"
%token KW_CONSTANT 334 "CONSTANT"
%token KW_CONSTRAINT 335 "CONSTRAINT"
%token KW_CONSTRUCTOR 336 "CONSTRUCTOR"
%token KW_CONTEXT 337 "CONTEXT"
%token KW_CONTINUE 338 "CONTINUE"
%token KW_COUNT 339 "COUNT"
%token KW_CREATE 340 "CREATE"
%token KW_CROSS 341 "CROSS"
%token KW_CROSSEDITION 342 "CROSSEDITION"
%token KW_CUBE 343 "CUBE"
%token KW_CURRENT 344 "CURRENT"
%token KW_CURRENT_USER 345 "CURRENT_USER"
%token KW_CURSOR 346 "CURSOR"
%token KW_CUSTOMDATUM 347 "CUSTOMDATUM"
%token KW_CYCLE 348 "CYCLE"
%token KW_DANGLING 349 "DANGLING"
%token KW_DATABASE 350 "DATABASE"
%token KW_DAY 351 "DAY"
%token KW_DECLARE 352 "DECLARE"
%token KW_DECREMENT 353 "DECREMENT"
%token KW_DEFAULT 354 "DEFAULT"
%token KW_DEFINER 355 "DEFINER"
%token KW_DELETE 356 "DELETE"
%token KW_DENSE_RANK 357 "DENSE_RANK"
%token KW_DEPTH 358 "DEPTH"
%token KW_DEREF 359 "DEREF"
%token KW_DESC 360 "DESC"
%token KW_DETERMINISTIC 361 "DETERMINISTIC"
%token KW_DIMENSION 362 "DIMENSION"
%token KW_DISABLE 363 "DISABLE"
%token KW_DISTINCT 364 "DISTINCT"
%token KW_DO 365 "DO"
%token KW_EACH 366 "EACH"
%token KW_EDITIONABLE 367 "EDITIONABLE"
%token KW_ELSE 368 "ELSE"
%token KW_ELSIF 369 "ELSIF"
%token KW_EMPTY 370 "EMPTY"
%token KW_ENABLE 371 "ENABLE"
%token KW_END 372 "END"
%token KW_ERROR_CODE 373 "ERROR_CODE"
%token KW_ERROR_INDEX 374 "ERROR_INDEX"
%token KW_ESCAPE 375 "ESCAPE"
%token KW_EXCEPT 376 "EXCEPT"
%token KW_EXCEPTION 377 "EXCEPTION"
%token KW_EXCEPTIONS 378 "EXCEPTIONS"
%token KW_EXCLUDE 379 "EXCLUDE"
%token KW_EXCLUSIVE 380 "EXCLUSIVE"
%token KW_EXECUTE 381 "EXECUTE"
%token KW_EXISTS 382 "EXISTS"
%token KW_EXIT 383 "EXIT"
%token KW_EXTEND 384 "EXTEND"
%token KW_EXTERNAL 385 "EXTERNAL"
%token KW_EXTRACT 386 "EXTRACT"
%token KW_FETCH 387 "FETCH"
%token KW_FINAL 388 "FINAL"
%token KW_FIRST 389 "FIRST"
%token KW_FIRST_VALUE 390 "FIRST_VALUE"
%token KW_FOLLOWING 391 "FOLLOWING"
%token KW_FOLLOWS 392 "FOLLOWS"
%token KW_FOR 393 "FOR"
%token KW_FORALL 394 "FORALL"
%token KW_FORWARD 395 "FORWARD"
%token KW_FOUND 396 "FOUND"
%token KW_FROM 397 "FROM"
%token KW_FULL 398 "FULL"
%token KW_FUNCTION 399 "FUNCTION"
%token KW_GOTO 400 "GOTO"
%token KW_GROUP 401 "GROUP"
%token KW_GROUPING 402 "GROUPING"
%token KW_HAVING 403 "HAVING"
%token KW_HASH 404 "HASH"
%token KW_HOUR 405 "HOUR"
%token KW_IGNORE 406 "IGNORE"
%token KW_IF 407 "IF"
%token KW_IMMEDIATE 408 "IMMEDIATE"
%token KW_IN 409 "IN"
%token KW_INCLUDE 410 "INCLUDE"
%token KW_INCREMENT 411 "INCREMENT"
%token KW_INDEX 412 "INDEX"
%token KW_INDICATOR 413 "INDICATOR"
%token KW_INDICES 414 "INDICES"
%token KW_INNER 415 "INNER"
%token KW_INSERT 416 "INSERT"
%token KW_INSTANTIABLE 417 "INSTANTIABLE"
%token KW_INSTEAD 418 "INSTEAD"
%token KW_INSTEAD_OF 419 "INSTEAD_OF"
%token KW_INTERSECT 420 "INTERSECT"
%token KW_INTERVAL 421 "INTERVAL"
%token KW_INTO 422 "INTO"
%token KW_IS 423 "IS"
%token KW_ISOLATION 424 "ISOLATION"
%token KW_ISOPEN 425 "ISOPEN"
%token KW_ITERATE 426 "ITERATE"
%token KW_JAVA 427 "JAVA"
%token KW_JOIN 428 "JOIN"
%token KW_KEEP 429 "KEEP"
%token KW_LAG 430 "LAG"
%token KW_LANGUAGE 431 "LANGUAGE"
%token KW_LAST 432 "LAST"
%token KW_LAST_VALUE 433 "LAST_VALUE"
%token KW_LEAD 434 "LEAD"
%token KW_LEADING 435 "LEADING"
%token KW_LEFT 436 "LEFT"
%token KW_LENGTH 437 "LENGTH"
%token KW_LEVEL 438 "LEVEL"
%token KW_LIBRARY 439 "LIBRARY"
%token KW_LIKE 440 "LIKE"
%token KW_LIKEC 441 "LIKEC"
%token KW_LIKE2 442 "LIKE2"
%token KW_LIKE4 443 "LIKE4"
%token KW_LIMIT 444 "LIMIT"
%token KW_LOCAL 445 "LOCAL"
%token KW_LOCK 446 "LOCK"
%token KW_LOCKED 447 "LOCKED"
%token KW_LOOP 448 "LOOP"
%token KW_MAIN 449 "MAIN"
%token KW_MAP 450 "MAP"
%token KW_MATCH 451 "MATCH"
%token KW_MATCH_RECOGNIZE 452 "MATCH_RECOGNIZE"
%token KW_MATCHED 453 "MATCHED"
%token KW_MAXLEN 454 "MAXLEN"
%token KW_MAXVALUE 455 "MAXVALUE"
%token KW_MEASURES 456 "MEASURES"
%token KW_MEMBER 457 "MEMBER"
%token KW_MERGE 458 "MERGE"
%token KW_MINUS 459 "MINUS"
%token KW_MINUTE 460 "MINUTE"
%token KW_MINVALUE 461 "MINVALUE"
%token KW_MOD 462 "MOD"
%token KW_MODE 463 "MODE"
%token KW_MONTH 464 "MONTH"
%token KW_MULTISET 465 "MULTISET"
%token KW_NAME 466 "NAME"
%token KW_NATURAL 467 "NATURAL"
%token KW_NAV 468 "NAV"
%token KW_NCHAR_CS 469 "NCHAR_CS"
%token KW_NESTED 470 "NESTED"
%token KW_NEW 471 "NEW"
%token KW_NEXT 472 "NEXT"
%token KW_NOCOPY 473 "NOCOPY"
%token KW_NOCYCLE 474 "NOCYCLE"
%token KW_NONEDITIONABLE 475 "NONEDITIONABLE"
%token KW_NOT 476 "NOT"
%token KW_NOTFOUND 477 "NOTFOUND"
%token KW_NOWAIT 478 "NOWAIT"
%token KW_NULL 479 "NULL"
%token KW_NULLS 480 "NULLS"
%token KW_OBJECT 481 "OBJECT"
%token KW_OFFSET 482 "OFFSET"
%token KW_OF 483 "OF"
%token KW_OID 484 "OID"
%token KW_OLD 485 "OLD"
%token KW_ON 486 "ON"
%token KW_ONE 487 "ONE"
%token KW_ONLY 488 "ONLY"
%token KW_OPEN 489 "OPEN"
%token KW_OPTION 490 "OPTION"
%token KW_OR 491 "OR"
%token KW_ORADATA 492 "ORADATA"
%token KW_ORDER 493 "ORDER"
%token KW_OTHERS 494 "OTHERS"
%token KW_OUT 495 "OUT"
%token KW_OUTER 496 "OUTER"
%token KW_OVER 497 "OVER"
%token KW_OVERRIDING 498 "OVERRIDING"
%token KW_PACKAGE 499 "PACKAGE"
%token KW_PARALLEL_ENABLE 500 "PARALLEL_ENABLE"
%token KW_PARAMETERS 501 "PARAMETERS"
%token KW_PARENT 502 "PARENT"
%token KW_PARTITION 503 "PARTITION"
%token KW_PARTITION_BY 504 "PARTITION_BY"
%token KW_PASCAL 505 "PASCAL"
%token KW_PAST 506 "PAST"
%token KW_PATTERN 507 "PATTERN"
%token KW_PER 508 "PER"
%token KW_PERCENT 509 "PERCENT"
%token KW_PERMUTE 510 "PERMUTE"
%token KW_PIPE 511 "PIPE"
%token KW_PIPELINED 512 "PIPELINED"
%token KW_PIVOT 513 "PIVOT"
%token KW_PRAGMA 514 "PRAGMA"
%token KW_PRECEDING 515 "PRECEDING"
%token KW_PRECEDES 516 "PRECEDES"
%token KW_PRECISION 517 "PRECISION"
%token KW_PRIOR 518 "PRIOR"
%token KW_PROCEDURE 519 "PROCEDURE"
%token KW_RAISE 520 "RAISE"
%token KW_RANGE 521 "RANGE"
%token KW_RAW 522 "RAW"
%token KW_READ 523 "READ"
%token KW_RECORD 524 "RECORD"
%token KW_REF 525 "REF"
%token KW_REFERENCE 526 "REFERENCE"
%token KW_REFERENCES 527 "REFERENCES"
%token KW_REFERENCING 528 "REFERENCING"
%token KW_REPLACE 529 "REPLACE"
%token KW_RESPECT 530 "RESPECT"
%token KW_RESTRICT_REFERENCES 531 "RESTRICT_REFERENCES"
%token KW_RESULT 532 "RESULT"
%token KW_RETURN 533 "RETURN"
%token KW_RETURNING 534 "RETURNING"
%token KW_REVERSE 535 "REVERSE"
%token KW_RIGHT 536 "RIGHT"
%token KW_ROLLBACK 537 "ROLLBACK"
%token KW_ROLLUP 538 "ROLLUP"
%token KW_ROW 539 "ROW"
%token KW_ROWCOUNT 540 "ROWCOUNT"
%token KW_ROWS 541 "ROWS"
%token KW_ROWTYPE 542 "ROWTYPE"
%token KW_RULES 543 "RULES"
%token KW_SAMPLE 544 "SAMPLE"
%token KW_SAVE 545 "SAVE"
%token KW_SAVEPOINT 546 "SAVEPOINT"
%token KW_SCHEMA 547 "SCHEMA"
%token KW_SCN 548 "SCN"
%token KW_SEARCH 549 "SEARCH"
%token KW_SECOND 550 "SECOND"
%token KW_SEED 551 "SEED"
%token KW_SEGMENT 552 "SEGMENT"
%token KW_SELECT 553 "SELECT"
%token KW_SELF 554 "SELF"
%token KW_SEQUENTIAL 555 "SEQUENTIAL"
%token KW_SERIALIZABLE 556 "SERIALIZABLE"
%token KW_SERIALLY_REUSABLE 557 "SERIALLY_REUSABLE"
%token KW_SET 558 "SET"
%token KW_SETS 559 "SETS"
%token KW_SHARE 560 "SHARE"
%token KW_SIBLINGS 561 "SIBLINGS"
%token KW_SINGLE 562 "SINGLE"
%token KW_SKIP 563 "SKIP"
%token KW_SOME 564 "SOME"
%token KW_SQL 565 "SQL"
%token KW_SQLDATA 566 "SQLDATA"
%token KW_SQL_NAME_RESOLVE 567 "SQL_NAME_RESOLVE"
%token KW_STANDARD 568 "STANDARD"
%token KW_START 569 "START"
%token KW_STATEMENT 570 "STATEMENT"
%token KW_STATIC 571 "STATIC"
%token KW_SUBMULTISET 572 "SUBMULTISET"
%token KW_SUBPARTITION 573 "SUBPARTITION"
%token KW_SUBSET 574 "SUBSET"
%token KW_SUBTYPE 575 "SUBTYPE"
%token KW_TABLE 576 "TABLE"
%token KW_THE 577 "THE"
%token KW_THEN 578 "THEN"
%token KW_TIES 579 "TIES"
%token KW_TIME 580 "TIME"
%token KW_TIMESTAMP 581 "TIMESTAMP"
%token KW_TIMEZONE_ABBR 582 "TIMEZONE_ABBR"
%token KW_TIMEZONE_HOUR 583 "TIMEZONE_HOUR"
%token KW_TIMEZONE_MINUTE 584 "TIMEZONE_MINUTE"
%token KW_TIMEZONE_REGION 585 "TIMEZONE_REGION"
%token KW_TO 586 "TO"
%token KW_TRAILING 587 "TRAILING"
%token KW_TRANSACTION 588 "TRANSACTION"
%token KW_TRANSLATE 589 "TRANSLATE"
%token KW_TREAT 590 "TREAT"
%token KW_TRIGGER 591 "TRIGGER"
%token KW_TRIM 592 "TRIM"
%token KW_TYPE 593 "TYPE"
%token KW_UNBOUNDED 594 "UNBOUNDED"
%token KW_UNDER 595 "UNDER"
%token KW_UNION 596 "UNION"
%token KW_UNIQUE 597 "UNIQUE"
%token KW_UNPIVOT 598 "UNPIVOT"
%token KW_UNTIL 599 "UNTIL"
%token KW_UPDATE 600 "UPDATE"
%token KW_UPDATED 601 "UPDATED"
%token KW_UPSERT 602 "UPSERT"
%token KW_USE 603 "USE"
%token KW_USING 604 "USING"
%token KW_VALUE 605 "VALUE"
%token KW_VALUES 606 "VALUES"
%token KW_VARIABLE 607 "VARIABLE"
%token KW_VARRAY 608 "VARRAY"
%token KW_VARYING 609 "VARYING"
%token KW_VERSIONS 610 "VERSIONS"
%token KW_WAIT 611 "WAIT"
%token KW_WHEN 612 "WHEN"
%token KW_WHERE 613 "WHERE"
%token KW_WHILE 614 "WHILE"
%token KW_WITH 615 "WITH"
%token KW_WITHIN 616 "WITHIN"
%token KW_WORK 617 "WORK"
%token KW_WRITE 618 "WRITE"
%token KW_YEAR 619 "YEAR"
%token KW_ZONE 620 "ZONE"
%token KW_DATA 622 "DATA"
%token KW_DATE 623 "DATE"
%token KW_DATE_BASE 624 "DATE_BASE"
%token KW_DEFINE 625 "DEFINE"
%token KW_DOUBLE 626 "DOUBLE"
%token KW_DURATION 627 "DURATION"
%token KW_ELEMENT 628 "ELEMENT"
%token KW_FIXED 629 "FIXED"
%token KW_FLOAT 630 "FLOAT"
%token KW_FORCE 631 "FORCE"
%token KW_GENERAL 632 "GENERAL"
%token KW_GRANT 633 "GRANT"
%token KW_HIDDEN 634 "HIDDEN"
%token KW_HEAP 635 "HEAP"
%token KW_IDENTIFIED 636 "IDENTIFIED"
%token KW_INCLUDING 637 "INCLUDING"
%token KW_INDEXES 638 "INDEXES"
%token KW_INFINITE 639 "INFINITE"
%token KW_NAN 640 "NAN"
%token KW_INT 641 "INT"
%token KW_INTERFACE 642 "INTERFACE"
%token KW_INVALIDATE 643 "INVALIDATE"
%token KW_LARGE 644 "LARGE"
%token KW_LIMITED 645 "LIMITED"
%token KW_LONG 646 "LONG"
%token KW_MAX 647 "MAX"
%token KW_MIN 648 "MIN"
%token KW_MODIFY 649 "MODIFY"
%token KW_AT 650 "AT"
%token KW_ATTRIBUTE 651 "ATTRIBUTE"
%token KW_CASCADE 652 "CASCADE"
%token KW_CHAR_BASE 653 "CHAR_BASE"
%token KW_CHARSET 654 "CHARSET"
%token KW_CLOB_BASE 655 "CLOB_BASE"
%token KW_CLUSTERS 656 "CLUSTERS"
%token KW_COLUMNS 657 "COLUMNS"
%token KW_COMMENT 658 "COMMENT"
%token KW_COMPILED 659 "COMPILED"
%token KW_COLAUTH 660 "COLAUTH"
%token KW_COMPRESS 661 "COMPRESS"
%token KW_CONVERT 662 "CONVERT"
%token KW_CRASH 663 "CRASH"
%token KW_CHARACTER 664 "CHARACTER"
%token KW_ERRORS 665 "ERRORS"
%token KW_LOG 666 "LOG"
%token KW_NO 667 "NO"
%token KW_REJECT 668 "REJECT"
%token KW_STANDALONE 669 "STANDALONE"
%token KW_UNLIMITED 670 "UNLIMITED"
%token KW_VERSION 671 "VERSION"
%token KW_YES 672 "YES"
%token KW_XML 673 "XML"
%token KW_XMLAGG 674 "XMLAGG"
%token KW_XMLATTRIBUTES 675 "XMLATTRIBUTES"
%token KW_XMLCAST 676 "XMLCAST"
%token KW_XMLCOLATTVAL 677 "XMLCOLATTVAL"
%token KW_XMLELEMENT 678 "XMLELEMENT"
%token KW_XMLEXISTS 679 "XMLEXISTS"
%token KW_XMLFOREST 680 "XMLFOREST"
%token KW_XMLPARSE 681 "XMLPARSE"
%token KW_XMLPI 682 "XMLPI"
%token KW_XMLQUERY 683 "XMLQUERY"
%token KW_XMLROOT 684 "XMLROOT"
%token KW_XMLSERIALIZE 685 "XMLSERIALIZE"
%token KW_XMLTABLE 686 "XMLTABLE"
%token KW_XMLCONCAT 687 "XMLCONCAT"
%token KW_ENTITYESCAPING 688 "ENTITYESCAPING"
%token KW_NOENTITYESCAPING 689 "NOENTITYESCAPING"
%token KW_EVALNAME 690 "EVALNAME"
%token KW_SCHEMACHECK 691 "SCHEMACHECK"
%token KW_NOSCHEMACHECK 692 "NOSCHEMACHECK"
%token KW_DOCUMENT 693 "DOCUMENT"
%token KW_CONTENT 694 "CONTENT"
%token KW_PASSING 695 "PASSING"
%token KW_WELLFORMED 696 "WELLFORMED"
%token KW_PATH 697 "PATH"
%token KW_XMLNAMESPACES 698 "XMLNAMESPACES"
%token KW_ORDINALITY 699 "ORDINALITY"
%token KW_ENCODING 700 "ENCODING"
%token KW_HIDE 701 "HIDE"
%token KW_INDENT 702 "INDENT"
%token KW_SHOW 703 "SHOW"
%token KW_SIZE 704 "SIZE"
%token KW_RELIES_ON 705 "RELIES_ON"
%token KW_RESULT_CACHE 706 "RESULT_CACHE"
%token KW_COST 707 "COST"
%token KW_MODEL 708 "MODEL"
%token KW_LOWER 709 "LOWER"
%token KW_UPPER 710 "UPPER"
%token KW_PREDICTION 711 "PREDICTION"
%token KW_PREDICTION_COST 712 "PREDICTION_COST"
%token KW_PREDICTION_BOUNDS 713 "PREDICTION_BOUNDS"
%token KW_PREDICTION_DETAILS 714 "PREDICTION_DETAILS"
%token KW_PREDICTION_PROBABILITY 715 "PREDICTION_PROBABILITY"
%token KW_PREDICTION_SET 716 "PREDICTION_SET"
%token KW_BATCH 717 "BATCH"
%token KW_CORRUPT_XID 718 "CORRUPT_XID"
%token KW_CORRUPT_XID_ALL 719 "CORRUPT_XID_ALL"
%token KW_CLUSTER_ID 720 "CLUSTER_ID"
%token KW_CLUSTER_PROBABILITY 721 "CLUSTER_PROBABILITY"
%token KW_CLUSTER_SET 722 "CLUSTER_SET"
%token KW_FEATURE_ID 723 "FEATURE_ID"
%token KW_FEATURE_SET 724 "FEATURE_SET"
%token KW_FEATURE_VALUE 725 "FEATURE_VALUE"
%token KW_AUTO 726 "AUTO"

%start compilation

%%

sql_term
    : %empty
        { yyNode($$); yyStart(0);  /* NewSqlTerm(parser, 1) */ }
    ;

compilation
    : %empty
        { yyNode($$);  /* NewCompilation(parser, nil) */ }
    | comp_units
        { yyNode($$);  /* NewCompilation(parser, $1) */ }
    ;

sql_statement
    : query_expr ';' exec_command
        { yyNode($$);  /* NewSqlStatement(";", $1, $3, nil, nil) */ }
    | query_expr '/'
        { yyNode($$);  /* NewSqlStatement(nil, $1, nil, nil, "/") */ }
    | allowed_sql_statement exec_command
        { yyNode($$);  /* NewSqlStatement(nil, nil, $2, $1, nil) */ }
    ;

comp_units
    : comp_unit
        { yyNode($$); yyUnitParsed($$.node);  /* AppendCompUnits(nil, $1) */ }
    | comp_units comp_unit
        { yyNode($$); yyUnitParsed($$.node);  /* AppendCompUnits($1, $2) */ }
    ;

comp_unit
    : sql_term unit
        { yyNode($$);  /* NewCompUnit($2, nil, $1) */ }
    | sql_term sql_statement
        { yyNode($$);  /* NewCompUnit(nil, $2, $1) */ }
    ;

unit
    : create_replace pkg_decl exec_command
        { yyNode($$);  /* NewUnit($1, $3, nil, $2, nil, nil, nil, nil, nil, nil, nil, nil) */ }
    | create_replace pkg_body exec_command
        { yyNode($$);  /* NewUnit($1, $3, $2, nil, nil, nil, nil, nil, nil, nil, nil, nil) */ }
    | pkg_decl exec_command
        { yyNode($$);  /* NewUnit(nil, $2, nil, $1, nil, nil, nil, nil, nil, nil, nil, nil) */ }
    | pkg_body exec_command
        { yyNode($$);  /* NewUnit(nil, $2, $1, nil, nil, nil, nil, nil, nil, nil, nil, nil) */ }
    | create_replace subprog_decl exec_command
        { yyNode($$);  /* NewUnit($1, $3, nil, nil, nil, $2, nil, nil, nil, nil, nil, nil) */ }
    | create_replace subprog_body exec_command
        { yyNode($$);  /* NewUnit($1, $3, nil, nil, $2, nil, nil, nil, nil, nil, nil, nil) */ }
    | subprog_decl exec_command
        { yyNode($$);  /* NewUnit(nil, $2, nil, nil, nil, $1, nil, nil, nil, nil, nil, nil) */ }
    | subprog_body exec_command
        { yyNode($$);  /* NewUnit(nil, $2, nil, nil, $1, nil, nil, nil, nil, nil, nil, nil) */ }
    | opt_label block_statement exec_command
        { yyNode($$);  /* NewUnit(nil, $3, nil, nil, nil, nil, $2, $1, nil, nil, nil, nil) */ }
    | block_statement exec_command
        { yyNode($$);  /* NewUnit(nil, $2, nil, nil, nil, nil, $1, nil, nil, nil, nil, nil) */ }
    | create_type exec_command
        { yyNode($$);  /* NewUnit(nil, $2, nil, nil, nil, nil, nil, nil, $1, nil, nil, nil) */ }
    | create_type_body exec_command
        { yyNode($$);  /* NewUnit(nil, $2, nil, nil, nil, nil, nil, nil, nil, $1, nil, nil) */ }
    | create_trigger exec_command
        { yyNode($$);  /* NewUnit(nil, $2, nil, nil, nil, nil, nil, nil, nil, nil, $1, nil) */ }
    | create_replace editionable_opt pkg_decl exec_command
        { yyNode($$);  /* NewUnit($1, $4, nil, $3, nil, nil, nil, nil, nil, nil, nil, $2) */ }
    | create_replace editionable_opt pkg_body exec_command
        { yyNode($$);  /* NewUnit($1, $4, $3, nil, nil, nil, nil, nil, nil, nil, nil, $2) */ }
    | create_replace editionable_opt subprog_decl exec_command
        { yyNode($$);  /* NewUnit($1, $4, nil, nil, nil, $3, nil, nil, nil, nil, nil, $2) */ }
    | create_replace editionable_opt subprog_body exec_command
        { yyNode($$);  /* NewUnit($1, $4, nil, nil, $3, nil, nil, nil, nil, nil, nil, $2) */ }
    ;

create_replace
    : KW_CREATE
        { yyNode($$);  /* NewCreateReplace(parser, 0, #CREATE, 0, 0) */ }
    | KW_CREATE KW_OR KW_REPLACE
        { yyNode($$);  /* NewCreateReplace(parser, 0, #CREATE, #OR, #REPLACE) */ }
    ;

exec_command
    : %empty
        { yyNode($$);  /* NewExecCommand(parser, nil, nil, 1) */ }
    | '/'
        { yyNode($$);  /* NewExecCommand(parser, "/", nil, 0) */ }
    | ';'
        { yyNode($$);  /* NewExecCommand(parser, nil, ";", 0) */ }
    | ';' '/'
        { yyNode($$);  /* NewExecCommand(parser, "/", ";", 0) */ }
    ;

literal
    : NUMERIC_LITERAL
        { yyNode($$);  /* NewLiteral($1.text, 0, nil, 0, nil) */ }
    | used_char
        { yyNode($$);  /* NewLiteral(nil, 0, $1, 0, nil) */ }
    | KW_NULL
        { yyNode($$);  /* NewLiteral(nil, #NULL, nil, 0, nil) */ }
    | KW_DATE SQ_STRING
        { yyNode($$);  /* NewLiteral(nil, 0, nil, #DATE, $2.text) */ }
    ;

pragma
    : KW_PRAGMA plsql_identifier ';'
        { yyNode($$);  /* NewPragma(nil, nil, ";", $2.text, nil, #PRAGMA, nil, 0) */ }
    | KW_PRAGMA simple_name '(' pragma_arg_s ')' ';'
        { yyNode($$);  /* NewPragma("(", ")", ";", nil, $4, #PRAGMA, $2, 0) */ }
    | KW_PRAGMA KW_RESTRICT_REFERENCES '(' KW_DEFAULT ',' pragma_arg_s ')' ';'
        { yyNode($$);  /* NewPragma("(", ")", ";", nil, $6, #PRAGMA, NewSimpleName("RESTRICT_REFERENCES"), #DEFAULT) */ }
    | KW_PRAGMA KW_RESTRICT_REFERENCES '(' pragma_arg_s ')' ';'
        { yyNode($$);  /* NewPragma("(", ")", ";", nil, $4, #PRAGMA, NewSimpleName("RESTRICT_REFERENCES"), 0) */ }
    ;

pragma_arg_s
    : pragma_arg
        { yyNode($$);  /* AppendPragmaArgS(nil, $1) */ }
    | pragma_arg_s ',' pragma_arg
        { yyNode($$);  /* AppendPragmaArgS($1, $3) */ }
    ;

pragma_arg
    : expression
        { yyNode($$);  /* NewPragmaArg($1) */ }
    ;

decl
    : object_decl
        { yyNode($$);  /* NewDecl(nil, nil, $1, nil, nil, nil) */ }
    | type_decl
        { yyNode($$);  /* NewDecl(nil, nil, nil, nil, nil, $1) */ }
    | subprog_decl
        { yyNode($$);  /* NewDecl(nil, nil, nil, nil, $1, nil) */ }
    | exception_decl
        { yyNode($$);  /* NewDecl(nil, $1, nil, nil, nil, nil) */ }
    | cursor_decl
        { yyNode($$);  /* NewDecl($1, nil, nil, nil, nil, nil) */ }
    | error ';'
        { $$ = $1; }
    ;

object_decl
    : decl_identifier object_qualifier_opt object_subtype_def init_opt ';'
        { yyNode($$);  /* NewObjectDecl(";", $1.text, $4, $2, $3) */ }
    | decl_identifier object_subtype_def init_opt ';'
        { yyNode($$);  /* NewObjectDecl(";", $1.text, $3, nil, $2) */ }
    ;

object_qualifier_opt
    : KW_CONSTANT
        { yyNode($$);  /* NewObjectQualifierOpt(0, #CONSTANT, 0) */ }
    | KW_REF
        { yyNode($$);  /* NewObjectQualifierOpt(0, 0, #REF) */ }
    | KW_CONSTANT KW_REF
        { yyNode($$);  /* NewObjectQualifierOpt(0, #CONSTANT, #REF) */ }
    ;

init_opt
    : not_null_opt assign_opt
        { yyNode($$);  /* NewInitOpt($2, $1) */ }
    | not_null_opt
        { yyNode($$);  /* NewInitOpt(nil, $1) */ }
    ;

not_null_opt
    : %empty
        { yyNode($$);  /* NewNotNullOpt(1, 0, 0) */ }
    | KW_NOT KW_NULL
        { yyNode($$);  /* NewNotNullOpt(0, #NOT, #NULL) */ }
    | KW_NULL
        { yyNode($$);  /* NewNotNullOpt(0, 0, #NULL) */ }
    ;

assign_opt
    : KW_DEFAULT expression
        { yyNode($$);  /* NewAssignOpt(0, 0, $2, #DEFAULT) */ }
    | ASSIGN expression
        { yyNode($$);  /* NewAssignOpt(#':=', 0, $2, 0) */ }
    ;

time_opt
    : KW_WITH KW_TIME KW_ZONE
        { yyNode($$);  /* NewTimeOpt(0, #TIME, #WITH, #ZONE) */ }
    | KW_WITH KW_LOCAL KW_TIME KW_ZONE
        { yyNode($$);  /* NewTimeOpt(#LOCAL, #TIME, #WITH, #ZONE) */ }
    ;

interval_tail
    : interval_term
        { yyNode($$);  /* NewIntervalTail(nil, nil, nil, nil, $1, nil, 0, nil, nil) */ }
    | interval_term '(' value_s ')'
        { yyNode($$);  /* NewIntervalTail("(", ")", nil, nil, $1, nil, 0, $3, nil) */ }
    | interval_term KW_TO interval_term
        { yyNode($$);  /* NewIntervalTail(nil, nil, nil, nil, $1, $3, #TO, nil, nil) */ }
    | interval_term '(' value_s ')' KW_TO interval_term
        { yyNode($$);  /* NewIntervalTail("(", ")", nil, nil, $1, $6, #TO, $3, nil) */ }
    | interval_term KW_TO interval_term '(' value_s ')'
        { yyNode($$);  /* NewIntervalTail(nil, nil, "(", ")", $1, $3, #TO, nil, $5) */ }
    | interval_term '(' value_s ')' KW_TO interval_term '(' value_s ')'
        { yyNode($$);  /* NewIntervalTail("(", ")", "(", ")", $1, $6, #TO, $3, $8) */ }
    ;

interval_term
    : KW_DAY
        { yyNode($$);  /* NewIntervalTerm(#DAY, 0, 0, 0, 0, 0) */ }
    | KW_HOUR
        { yyNode($$);  /* NewIntervalTerm(0, #HOUR, 0, 0, 0, 0) */ }
    | KW_MINUTE
        { yyNode($$);  /* NewIntervalTerm(0, 0, #MINUTE, 0, 0, 0) */ }
    | KW_MONTH
        { yyNode($$);  /* NewIntervalTerm(0, 0, 0, #MONTH, 0, 0) */ }
    | KW_SECOND
        { yyNode($$);  /* NewIntervalTerm(0, 0, 0, 0, #SECOND, 0) */ }
    | KW_YEAR
        { yyNode($$);  /* NewIntervalTerm(0, 0, 0, 0, 0, #YEAR) */ }
    ;

extract_aux_term
    : KW_TIMEZONE_HOUR
        { yyNode($$);  /* NewExtractAuxTerm(0, #TIMEZONE_HOUR, 0, 0) */ }
    | KW_TIMEZONE_MINUTE
        { yyNode($$);  /* NewExtractAuxTerm(0, 0, #TIMEZONE_MINUTE, 0) */ }
    | KW_TIMEZONE_REGION
        { yyNode($$);  /* NewExtractAuxTerm(0, 0, 0, #TIMEZONE_REGION) */ }
    | KW_TIMEZONE_ABBR
        { yyNode($$);  /* NewExtractAuxTerm(#TIMEZONE_ABBR, 0, 0, 0) */ }
    ;

type_decl
    : KW_TYPE plsql_identifier type_completion ';'
        { yyNode($$);  /* NewTypeDecl(";", $2.text, 0, #TYPE, $3, 0, nil, nil) */ }
    | KW_SUBTYPE plsql_identifier KW_IS object_subtype_def ';'
        { yyNode($$);  /* NewTypeDecl(";", $2.text, #SUBTYPE, 0, nil, #IS, nil, $4) */ }
    | KW_TYPE plsql_identifier ';'
        { yyNode($$);  /* NewTypeDecl(";", $2.text, 0, #TYPE, nil, 0, nil, nil) */ }
    ;

type_completion
    : KW_IS type_def
        { yyNode($$);  /* NewTypeCompletion(0, nil, #IS, $2) */ }
    | KW_IS name
        { yyNode($$);  /* NewTypeCompletion(0, $2, #IS, nil) */ }
    ;

type_def
    : record_def
        { yyNode($$);  /* NewTypeDef(nil, nil, $1, nil, nil) */ }
    | plsql_table_def
        { yyNode($$);  /* NewTypeDef(nil, $1, nil, nil, nil) */ }
    | ref_cursor_def
        { yyNode($$);  /* NewTypeDef(nil, nil, nil, $1, nil) */ }
    | nested_table_def
        { yyNode($$);  /* NewTypeDef($1, nil, nil, nil, nil) */ }
    | varray_type_def
        { yyNode($$);  /* NewTypeDef(nil, nil, nil, nil, $1) */ }
    ;

object_subtype_def
    : component_subtype_def
        { yyNode($$);  /* NewObjectSubtypeDef($1) */ }
    ;

constraint
    : range_constraint
        { yyNode($$);  /* NewConstraint($1) */ }
    ;

subtype_ind_2
    : datatype KW_RAW not_null_opt
        { yyNode($$);  /* NewSubtypeInd2(nil, $1, nil, $3, 0, #RAW, nil) */ }
    | datatype KW_RAW constraint
        { yyNode($$);  /* NewSubtypeInd2($3, $1, nil, nil, 0, #RAW, nil) */ }
    | datatype not_null_opt
        { yyNode($$);  /* NewSubtypeInd2(nil, $1, nil, $2, 0, 0, nil) */ }
    | datatype constraint
        { yyNode($$);  /* NewSubtypeInd2($2, $1, nil, nil, 0, 0, nil) */ }
    | datatype time_opt
        { yyNode($$);  /* NewSubtypeInd2(nil, $1, nil, nil, 0, 0, $2) */ }
    | KW_INTERVAL interval_tail
        { yyNode($$);  /* NewSubtypeInd2(nil, nil, $2, nil, #INTERVAL, 0, nil) */ }
    ;

datatype
    : complex_datatype_identifier
        { yyNode($$);  /* NewDatatype(nil, nil, nil, nil, nil, 0, nil, nil, nil, nil, $1, nil, nil) */ }
    | plsql_identifier
        { yyNode($$);  /* NewDatatype(nil, nil, nil, nil, nil, 0, nil, $1.text, nil, nil, nil, nil, nil) */ }
    | datatype '(' value_s ')'
        { yyNode($$);  /* NewDatatype("(", ")", nil, $1, nil, 0, nil, nil, $3, nil, nil, nil, nil) */ }
    | datatype '(' ')'
        { yyNode($$);  /* NewDatatype("(", ")", nil, $1, nil, 0, nil, nil, nil, nil, nil, nil, nil) */ }
    | KW_SET '(' value_s ')'
        { yyNode($$);  /* NewDatatype("(", ")", nil, nil, nil, #SET, nil, nil, $3, nil, nil, nil, nil) */ }
    | datatype '.' postfix_2
        { yyNode($$);  /* NewDatatype(nil, nil, ".", $1, $3, 0, nil, nil, nil, nil, nil, nil, nil) */ }
    | datatype subtype_attribute
        { yyNode($$);  /* NewDatatype(nil, nil, nil, $1, nil, 0, $2, nil, nil, nil, nil, nil, nil) */ }
    | datatype dblink_name
        { yyNode($$);  /* NewDatatype(nil, nil, nil, $1, nil, 0, nil, nil, nil, $2, nil, nil, nil) */ }
    /* added: NUMBER(*) and NUMBER(*, scale), as in CAST(x AS NUMBER(*,1)) */
    | datatype '(' '*' ')'
        { yyNode($$);  /* NewDatatype(f_lit0 "(", f_lit1 ")", fdatatype $1, f_lit3 "*") */ }
    | datatype '(' '*' ',' value_s ')'
        { yyNode($$);  /* NewDatatype(f_lit0 "(", f_lit1 ")", fdatatype $1, fvalue_s $5, f_lit3 "*", f_lit4 ",") */ }
    ;

complex_datatype_identifier
    : KW_DOUBLE KW_PRECISION
        { yyNode($$);  /* NewComplexDatatypeIdentifier(#DOUBLE, #PRECISION) */ }
    ;

character_set
    : %empty
        { yyNode($$);  /* NewCharacterSet(nil) */ }
    | KW_CHARACTER KW_SET simple_name
        { yyNode($$);  /* NewCharacterSet($3) */ }
    ;

postfix_2
    : plsql_identifier
        { yyNode($$);  /* NewPostfix2(nil, $1.text, nil) */ }
    | used_char
        { yyNode($$);  /* NewPostfix2(nil, nil, $1) */ }
    | operator_symbol
        { yyNode($$);  /* NewPostfix2($1, nil, nil) */ }
    ;

range_constraint
    : KW_RANGE range
        { yyNode($$);  /* NewRangeConstraint($2, #RANGE) */ }
    ;

range
    : simple_expression DOTDOT simple_expression
        { yyNode($$);  /* NewRange(#'..', $1, $3) */ }
    ;

record_def
    : KW_RECORD '(' comp_list ')'
        { yyNode($$);  /* NewRecordDef("(", ")", $3, #RECORD) */ }
    ;

comp_list
    : comp_decl
        { yyNode($$);  /* AppendCompList(nil, $1) */ }
    | comp_list ',' comp_decl
        { yyNode($$);  /* AppendCompList($1, $3) */ }
    ;

comp_decl
    : plsql_identifier component_subtype_def init_opt
        { yyNode($$);  /* NewCompDecl($1.text, $2, $3, 0) */ }
    | plsql_identifier KW_REF component_subtype_def init_opt
        { yyNode($$);  /* NewCompDecl($1.text, $3, $4, #REF) */ }
    | error
        { $$ = $1; }
    ;

component_subtype_def
    : subtype_ind_2 character_set
        { yyNode($$);  /* NewComponentSubtypeDef($1, $2) */ }
    ;

ora_attribute
    : subtype_attribute
        { yyNode($$);  /* NewOraAttribute($1, nil) */ }
    | cursor_attribute
        { yyNode($$);  /* NewOraAttribute(nil, $1) */ }
    ;

subtype_attribute
    : '%' KW_TYPE
        { yyNode($$);  /* NewSubtypeAttribute("%", #TYPE, "%", 0) */ }
    | '%' KW_ROWTYPE
        { yyNode($$);  /* NewSubtypeAttribute("%", 0, "%", #ROWTYPE) */ }
    ;

cursor_attribute
    : '%' KW_FOUND
        { yyNode($$);  /* NewCursorAttribute("%", nil, nil, nil, 0, 0, 0, 0, #FOUND, 0, 0, 0, 0, nil) */ }
    | '%' KW_NOTFOUND
        { yyNode($$);  /* NewCursorAttribute("%", nil, nil, nil, 0, 0, 0, 0, 0, 0, 0, #NOTFOUND, 0, nil) */ }
    | '%' KW_ROWCOUNT
        { yyNode($$);  /* NewCursorAttribute("%", nil, nil, nil, 0, 0, 0, 0, 0, 0, 0, 0, #ROWCOUNT, nil) */ }
    | '%' KW_ISOPEN
        { yyNode($$);  /* NewCursorAttribute("%", nil, nil, nil, 0, 0, 0, 0, 0, 0, #ISOPEN, 0, 0, nil) */ }
    | '%' KW_BULK_ROWCOUNT
        { yyNode($$);  /* NewCursorAttribute("%", nil, nil, nil, 0, #BULK_ROWCOUNT, 0, 0, 0, 0, 0, 0, 0, nil) */ }
    | '%' KW_BULK_ROWCOUNT '(' value ')'
        { yyNode($$);  /* NewCursorAttribute("%", "(", ")", nil, 0, #BULK_ROWCOUNT, 0, 0, 0, 0, 0, 0, 0, $4) */ }
    | '%' KW_BULK_EXCEPTIONS
        { yyNode($$);  /* NewCursorAttribute("%", nil, nil, nil, #BULK_EXCEPTIONS, 0, 0, 0, 0, 0, 0, 0, 0, nil) */ }
    | '%' KW_BULK_EXCEPTIONS '(' value ')'
        { yyNode($$);  /* NewCursorAttribute("%", "(", ")", nil, #BULK_EXCEPTIONS, 0, 0, 0, 0, 0, 0, 0, 0, $4) */ }
    | '%' KW_BULK_EXCEPTIONS '(' value ')' '.' KW_ERROR_CODE
        { yyNode($$);  /* NewCursorAttribute("%", "(", ")", ".", #BULK_EXCEPTIONS, 0, 0, #ERROR_CODE, 0, 0, 0, 0, 0, $4) */ }
    | '%' KW_BULK_EXCEPTIONS '(' value ')' '.' KW_ERROR_INDEX
        { yyNode($$);  /* NewCursorAttribute("%", "(", ")", ".", #BULK_EXCEPTIONS, 0, 0, 0, 0, #ERROR_INDEX, 0, 0, 0, $4) */ }
    | '%' KW_BULK_EXCEPTIONS '.' KW_COUNT
        { yyNode($$);  /* NewCursorAttribute("%", nil, nil, ".", #BULK_EXCEPTIONS, 0, #COUNT, 0, 0, 0, 0, 0, 0, nil) */ }
    ;

plsql_table_def
    : nested_table_def KW_INDEX KW_BY name
        { yyNode($$);  /* NewPlsqlTableDef($1, #INDEX, #BY, $4) */ }
    ;

nested_table_def
    : KW_TABLE KW_OF component_subtype_def not_null_opt
        { yyNode($$);  /* NewNestedTableDef(#TABLE, #OF, $3, $4, 0) */ }
    | KW_TABLE KW_OF KW_REF component_subtype_def not_null_opt
        { yyNode($$);  /* NewNestedTableDef(#TABLE, #OF, $4, $5, #REF) */ }
    ;

varray_type_def
    : varray_type_name '(' simple_expression ')' KW_OF component_subtype_def not_null_opt
        { yyNode($$);  /* NewVarrayTypeDef($1, "(", $3, ")", #OF, $6, $7, 0) */ }
    | varray_type_name '(' simple_expression ')' KW_OF KW_REF component_subtype_def not_null_opt
        { yyNode($$);  /* NewVarrayTypeDef($1, "(", $3, ")", #OF, $7, $8, #REF) */ }
    ;

varray_type_name
    : KW_VARRAY
        { yyNode($$);  /* NewVarrayTypeName(#VARRAY, 0, 0) */ }
    | KW_VARYING KW_ARRAY
        { yyNode($$);  /* NewVarrayTypeName(0, #VARYING, #ARRAY) */ }
    | KW_ARRAY
        { yyNode($$);  /* NewVarrayTypeName(0, 0, #ARRAY) */ }
    ;

ref_cursor_def
    : KW_REF KW_CURSOR
        { yyNode($$);  /* NewRefCursorDef(#REF, #CURSOR, 0, nil) */ }
    | KW_REF KW_CURSOR KW_RETURN component_subtype_def
        { yyNode($$);  /* NewRefCursorDef(#REF, #CURSOR, #RETURN, $4) */ }
    ;

decl_part
    : decl_item_or_body_s1
        { yyNode($$);  /* NewDeclPart($1, 0) */ }
    | %empty
        { yyNode($$);  /* NewDeclPart(nil, 1) */ }
    ;

decl_item_or_body_s1
    : decl_item_or_body
        { yyNode($$);  /* AppendDeclItemOrBodyS1(nil, $1) */ }
    | decl_item_or_body_s1 decl_item_or_body
        { yyNode($$);  /* AppendDeclItemOrBodyS1($1, $2) */ }
    ;

decl_item_or_body
    : body
        { yyNode($$);  /* NewDeclItemOrBody($1, nil) */ }
    | decl_item
        { yyNode($$);  /* NewDeclItemOrBody(nil, $1) */ }
    ;

decl_item
    : decl
        { yyNode($$);  /* NewDeclItem($1, nil) */ }
    | pragma
        { yyNode($$);  /* NewDeclItem(nil, $1) */ }
    ;

body
    : subprog_body
        { yyNode($$);  /* NewBody($1) */ }
    ;

decl_item_s
    : %empty
        { yyNode($$);  /* NewDeclItemS(1, nil) */ }
    | decl_item_s1
        { yyNode($$);  /* NewDeclItemS(0, $1) */ }
    ;

decl_item_s1
    : decl_item
        { yyNode($$);  /* AppendDeclItemS1(nil, $1) */ }
    | decl_item_s1 decl_item
        { yyNode($$);  /* AppendDeclItemS1($1, $2) */ }
    ;

name
    : simple_name
        { yyNode($$);  /* NewName(nil, nil, nil, nil, $1, nil, nil, 0, nil, nil, nil) */ }
    | operator_symbol
        { yyNode($$);  /* NewName(nil, $1, nil, nil, nil, nil, nil, 0, nil, nil, nil) */ }
    | operator_symbol2
        { yyNode($$);  /* NewName(nil, nil, $1, nil, nil, nil, nil, 0, nil, nil, nil) */ }
    | indexed_comp
        { yyNode($$);  /* NewName($1, nil, nil, nil, nil, nil, nil, 0, nil, nil, nil) */ }
    | indexed_comp KW_OVER '(' analytic_clause_opt ')'
        { yyNode($$);  /* NewName($1, nil, nil, nil, nil, nil, nil, #OVER, $4, "(", ")") */ }
    | selected_comp
        { yyNode($$);  /* NewName(nil, nil, nil, $1, nil, nil, nil, 0, nil, nil, nil) */ }
    | selected_comp dblink_name
        { yyNode($$);  /* NewName(nil, nil, nil, $1, nil, nil, $2, 0, nil, nil, nil) */ }
    | indexed_comp ora_attribute
        { yyNode($$);  /* NewName($1, nil, nil, nil, nil, $2, nil, 0, nil, nil, nil) */ }
    | selected_comp ora_attribute
        { yyNode($$);  /* NewName(nil, nil, nil, $1, nil, $2, nil, 0, nil, nil, nil) */ }
    | simple_name ora_attribute
        { yyNode($$);  /* NewName(nil, nil, nil, nil, $1, $2, nil, 0, nil, nil, nil) */ }
    | simple_name dblink_name
        { yyNode($$);  /* NewName(nil, nil, nil, nil, $1, nil, $2, 0, nil, nil, nil) */ }
    | simple_name dblink_name ora_attribute
        { yyNode($$);  /* NewName(nil, nil, nil, nil, $1, $3, $2, 0, nil, nil, nil) */ }
    ;

simple_name
    : plsql_identifier
        { yyNode($$); yyFixLexerPosition($$);  /* NewSimpleName($1.text) */ }
    | set_keyword_name
        { yyNode($$); yyFixLexerPosition($$);  /* NewSimpleName($1.text) */ }
    | error
        { yyForgiveSimpleName($$); }
    ;

simple_name_list
    : simple_name
        { yyNode($$);  /* AppendSimpleNameList(nil, $1) */ }
    | simple_name_list ',' simple_name
        { yyNode($$);  /* AppendSimpleNameList($1, $3) */ }
    ;

compound_name
    : simple_name
        { yyNode($$);  /* AppendCompoundNamePart(nil, $1) */ }
    | compound_name '.' simple_name
        { yyNode($$);  /* AppendCompoundNamePart($1, $3) */ }
    ;

c_name_list
    : compound_name
        { yyNode($$);  /* AppendCNameList(nil, $1) */ }
    | c_name_list ',' compound_name
        { yyNode($$);  /* AppendCNameList($1, $3) */ }
    ;

prefix
    : name
        { yyNode($$);  /* NewPrefix(nil, nil, nil, $1, 0) */ }
    | '(' name KW_AS compound_name ')'
        { yyNode($$);  /* NewPrefix("(", ")", $4, $2, #AS) */ }
    ;

indexed_comp
    : simple_name '(' value_s ')'
        { yyNode($$);  /* NewIndexedComp("(", ")", $1, $3, 0, nil, nil, nil, nil, nil) */ }
    | simple_name dblink_name '(' value_s ')'
        { yyNode($$);  /* NewIndexedComp("(", ")", $1, $4, 0, nil, nil, $2, nil, nil) */ }
    | KW_SET '(' value_s ')'
        { yyNode($$);  /* NewIndexedComp("(", ")", nil, $3, #SET, nil, nil, nil, nil, nil) */ }
    | simple_name '(' ')'
        { yyNode($$);  /* NewIndexedComp("(", ")", $1, nil, 0, nil, nil, nil, nil, nil) */ }
    /* added: a function of the code's own named EXTRACT, called with its arguments (the
       built-in EXTRACT(YEAR FROM d) keeps its own rule) */
    | KW_EXTRACT '(' value_s ')'
        { yyNode($$);  /* NewIndexedComp("(", ")", NewSimpleName($1.text), $3, 0, nil, nil, nil, nil, nil) */ }
    | simple_name dblink_name '(' ')'
        { yyNode($$);  /* NewIndexedComp("(", ")", $1, nil, 0, nil, nil, $2, nil, nil) */ }
    | selected_comp '(' value_s ')'
        { yyNode($$);  /* NewIndexedComp("(", ")", nil, $3, 0, $1, nil, nil, nil, nil) */ }
    | selected_comp '(' ')'
        { yyNode($$);  /* NewIndexedComp("(", ")", nil, nil, 0, $1, nil, nil, nil, nil) */ }
    | selected_comp dblink_name '(' value_s ')'
        { yyNode($$);  /* NewIndexedComp("(", ")", nil, $4, 0, $1, nil, $2, nil, nil) */ }
    | selected_comp dblink_name '(' ')'
        { yyNode($$);  /* NewIndexedComp("(", ")", nil, nil, 0, $1, nil, $2, nil, nil) */ }
    | indexed_comp '(' value_s ')'
        { yyNode($$);  /* NewIndexedComp("(", ")", nil, $3, 0, nil, $1, nil, nil, nil) */ }
    | indexed_comp '(' ')'
        { yyNode($$);  /* NewIndexedComp("(", ")", nil, nil, 0, nil, $1, nil, nil, nil) */ }
    | simple_name '[' model_single_cell_references ']'
        { yyNode($$);  /* NewIndexedComp("[", "]", $1, nil, 0, nil, nil, nil, $3, nil) */ }
    | simple_name '[' model_multi_column_for_loop ']'
        { yyNode($$);  /* NewIndexedComp("[", "]", $1, nil, 0, nil, nil, nil, nil, $3) */ }
    | selected_comp '[' model_single_cell_references ']'
        { yyNode($$);  /* NewIndexedComp("[", "]", nil, nil, 0, $1, nil, nil, $3, nil) */ }
    | selected_comp '[' model_multi_column_for_loop ']'
        { yyNode($$);  /* NewIndexedComp("[", "]", nil, nil, 0, $1, nil, nil, nil, $3) */ }
    ;

value_s
    : value
        { yyNode($$);  /* AppendValueS(nil, $1) */ }
    | value_s ',' value
        { yyNode($$);  /* AppendValueS($1, $3) */ }
    ;

value
    : expression
        { yyNode($$);  /* NewValue(nil, 0, $1, 0, 0, 0) */ }
    | comp_assoc
        { yyNode($$);  /* NewValue($1, 0, nil, 0, 0, 0) */ }
    | KW_IN expression
        { yyNode($$);  /* NewValue(nil, 0, $2, #IN, 0, 0) */ }
    | expression KW_CHAR
        { yyNode($$);  /* NewValue(nil, 0, $1, 0, #CHAR, 0) */ }
    | expression KW_BYTE
        { yyNode($$);  /* NewValue(nil, 0, $1, 0, 0, #BYTE) */ }
    | error
        { $$ = $1;  /* never reduced */ }
    ;

expression2_s
    : expression2
        { yyNode($$);  /* AppendExpression2S(nil, $1) */ }
    | expression2_s ',' expression2
        { yyNode($$);  /* AppendExpression2S($1, $3) */ }
    ;

expression2
    : expression nulls_opt
        { yyNode($$);  /* NewExpression2($1, $2, 0, 0) */ }
    | expression KW_ASC nulls_opt
        { yyNode($$);  /* NewExpression2($1, $3, #ASC, 0) */ }
    | expression KW_DESC nulls_opt
        { yyNode($$);  /* NewExpression2($1, $3, 0, #DESC) */ }
    ;

selected_comp
    : prefix '.' postfix
        { yyNode($$);  /* NewSelectedComp(".", $3, $1) */ }
    ;

postfix
    : simple_name
        { yyNode($$);  /* NewPostfix(nil, $1, nil, 0, 0) */ }
    | used_char
        { yyNode($$);  /* NewPostfix(nil, nil, $1, 0, 0) */ }
    | operator_symbol
        { yyNode($$);  /* NewPostfix($1, nil, nil, 0, 0) */ }
    | KW_ALL
        { yyNode($$);  /* NewPostfix(nil, nil, nil, #ALL, 0) */ }
    ;

used_char
    : CHARACTER_LITERAL
        { yyNode($$);  /* NewUsedChar($1.text) */ }
    | SQ_STRING
        { yyNode($$);  /* NewUsedChar($1.text) */ }
    ;

comp_assoc
    : choice ARROW expression
        { yyNode($$);  /* NewCompAssoc(#'=>', $1, $3) */ }
    ;

choice
    : plsql_identifier
        { yyNode($$);  /* NewChoice($1.text) */ }
    ;

expression
    : relation
        { yyNode($$);  /* NewExpression(nil, nil, $1) */ }
    | expression logical relation
        { yyNode($$);  /* NewExpression($1, $2, $3) */ }
    ;

primary
    : literal
        { yyNode($$);  /* NewPrimary(nil, $1, nil, nil, 0, 0, nil, nil, 0, nil, nil, nil, nil, 0) */ }
    | name
        { yyNode($$);  /* NewPrimary(nil, nil, $1, nil, 0, 0, nil, nil, 0, nil, nil, nil, nil, 0) */ }
    | KW_NEW name
        { yyNode($$);  /* NewPrimary(nil, nil, $2, nil, 0, #NEW, nil, nil, 0, nil, nil, nil, nil, 0) */ }
    | parenthesized_primary
        { yyNode($$);  /* NewPrimary(nil, nil, nil, $1, 0, 0, nil, nil, 0, nil, nil, nil, nil, 0) */ }
    | KW_SQL cursor_attribute
        { yyNode($$);  /* NewPrimary($2, nil, nil, nil, #SQL, 0, nil, nil, 0, nil, nil, nil, nil, 0) */ }
    | name cursor_attribute
        { yyNode($$);  /* NewPrimary($2, nil, $1, nil, 0, 0, nil, nil, 0, nil, nil, nil, nil, 0) */ }
    | name _string
        { yyNode($$);  /* NewPrimary(nil, nil, $1, nil, 0, 0, $2, nil, 0, nil, nil, nil, nil, 0) */ }
    | plsql_funcs
        { yyNode($$);  /* NewPrimary(nil, nil, nil, nil, 0, 0, nil, $1, 0, nil, nil, nil, nil, 0) */ }
    | aggr_sfunc
        { yyNode($$);  /* NewPrimary(nil, nil, nil, nil, 0, 0, nil, nil, 0, nil, nil, nil, $1, 0) */ }
    | aggr_sfunc KW_OVER '(' analytic_clause_opt ')'
        { yyNode($$);  /* NewPrimary(nil, nil, nil, nil, 0, 0, nil, nil, #OVER, $4, "(", ")", $1, 0) */ }
    | name OUTJOIN
        { yyNode($$);  /* NewPrimary(nil, nil, $1, nil, 0, 0, nil, nil, 0, nil, nil, nil, nil, #'(+)') */ }
    ;

datetime_expression
    : KW_AT KW_TIME KW_ZONE SQ_STRING
        { yyNode($$);  /* NewDatetimeExpression(#AT, #TIME, #ZONE, 0, $4.text, nil) */ }
    | KW_AT KW_TIME KW_ZONE plsql_identifier
        { yyNode($$);  /* NewDatetimeExpression(#AT, #TIME, #ZONE, 0, $4.text, nil) */ }
    | KW_AT KW_TIME KW_ZONE expression
        { yyNode($$);  /* NewDatetimeExpression(#AT, #TIME, #ZONE, 0, nil, $4) */ }
    | KW_AT KW_LOCAL
        { yyNode($$);  /* NewDatetimeExpression(#AT, 0, 0, #LOCAL, nil, nil) */ }
    ;

aggr_sfunc
    : KW_COUNT '(' '*' ')'
        { yyNode($$);  /* NewAggrSfunc("(", ")", "*", nil, 0, #COUNT, 0, 0) */ }
    | KW_COUNT '(' expression ')'
        { yyNode($$);  /* NewAggrSfunc("(", ")", nil, $3, 0, #COUNT, 0, 0) */ }
    | KW_COUNT '(' KW_DISTINCT expression ')'
        { yyNode($$);  /* NewAggrSfunc("(", ")", nil, $4, 0, #COUNT, #DISTINCT, 0) */ }
    | KW_COUNT '(' KW_ALL expression ')'
        { yyNode($$);  /* NewAggrSfunc("(", ")", nil, $4, #ALL, #COUNT, 0, 0) */ }
    | KW_COUNT '(' KW_UNIQUE expression ')'
        { yyNode($$);  /* NewAggrSfunc("(", ")", nil, $4, 0, #COUNT, 0, #UNIQUE) */ }
    ;

plsql_funcs
    : cast_func
        { yyNode($$);  /* NewPlsqlFuncs($1, nil, nil, nil, nil, nil, nil, nil, nil) */ }
    | pl_trim_func
        { yyNode($$);  /* NewPlsqlFuncs(nil, $1, nil, nil, nil, nil, nil, nil, nil) */ }
    | pl_treat_func
        { yyNode($$);  /* NewPlsqlFuncs(nil, nil, nil, nil, nil, $1, nil, nil, nil) */ }
    | xml_function
        { yyNode($$);  /* NewPlsqlFuncs(nil, nil, $1, nil, nil, nil, nil, nil, nil) */ }
    | plsql_funcs '.' name
        { yyNode($$);  /* NewPlsqlFuncs(nil, nil, nil, ".", $3, nil, $1, nil, nil) */ }
    | plsql_funcs '.' xml_function
        { yyNode($$);  /* NewPlsqlFuncs(nil, nil, $3, ".", nil, nil, $1, nil, nil) */ }
    | plsql_funcs '.' pl_treat_func
        { yyNode($$);  /* NewPlsqlFuncs(nil, nil, nil, ".", nil, $3, $1, nil, nil) */ }
    | plsql_funcs '.' pl_trim_func
        { yyNode($$);  /* NewPlsqlFuncs(nil, $3, nil, ".", nil, nil, $1, nil, nil) */ }
    | collect_func
        { yyNode($$);  /* NewPlsqlFuncs(nil, nil, nil, nil, nil, nil, nil, $1, nil) */ }
    | CHR_etc_func
        { yyNode($$);  /* NewPlsqlFuncs(nil, nil, nil, nil, nil, nil, nil, nil, $1) */ }
    ;

pl_trim_func
    : KW_TRIM '(' expression ')'
        { yyNode($$);  /* NewPlTrimFunc("(", ")", $3, nil, 0, 0, 0, 0, #TRIM, 0, nil, nil, nil) */ }
    | KW_TRIM '(' expression KW_FROM expression ')'
        { yyNode($$);  /* NewPlTrimFunc("(", ")", $3, $5, 0, #FROM, 0, 0, #TRIM, 0, nil, nil, nil) */ }
    | KW_TRIM '(' KW_LEADING expression KW_FROM expression ')'
        { yyNode($$);  /* NewPlTrimFunc("(", ")", $4, $6, 0, #FROM, #LEADING, 0, #TRIM, 0, nil, nil, nil) */ }
    | KW_TRIM '(' KW_TRAILING expression KW_FROM expression ')'
        { yyNode($$);  /* NewPlTrimFunc("(", ")", $4, $6, 0, #FROM, 0, #TRAILING, #TRIM, 0, nil, nil, nil) */ }
    | KW_TRIM '(' KW_BOTH expression KW_FROM expression ')'
        { yyNode($$);  /* NewPlTrimFunc("(", ")", $4, $6, #BOTH, #FROM, 0, 0, #TRIM, 0, nil, nil, nil) */ }
    | KW_TRIM '(' KW_LEADING KW_FROM expression ')'
        { yyNode($$);  /* NewPlTrimFunc("(", ")", nil, $5, 0, #FROM, #LEADING, 0, #TRIM, 0, nil, nil, nil) */ }
    | KW_TRIM '(' KW_TRAILING KW_FROM expression ')'
        { yyNode($$);  /* NewPlTrimFunc("(", ")", nil, $5, 0, #FROM, 0, #TRAILING, #TRIM, 0, nil, nil, nil) */ }
    | KW_TRIM '(' KW_BOTH KW_FROM expression ')'
        { yyNode($$);  /* NewPlTrimFunc("(", ")", nil, $5, #BOTH, #FROM, 0, 0, #TRIM, 0, nil, nil, nil) */ }
    | KW_EXTRACT '(' interval_term KW_FROM expression ')'
        { yyNode($$);  /* NewPlTrimFunc("(", ")", nil, $5, 0, #FROM, 0, 0, 0, #EXTRACT, $3, nil, nil) */ }
    | KW_EXTRACT '(' extract_aux_term KW_FROM expression ')'
        { yyNode($$);  /* NewPlTrimFunc("(", ")", nil, $5, 0, #FROM, 0, 0, 0, #EXTRACT, nil, $3, nil) */ }
    ;

pl_treat_func
    : KW_TREAT '(' expression KW_AS compound_name ')'
        { yyNode($$);  /* NewPlTreatFunc("(", ")", nil, $5, $3, #AS, 0, #TREAT, nil) */ }
    | KW_TREAT '(' expression KW_AS KW_REF compound_name ')'
        { yyNode($$);  /* NewPlTreatFunc("(", ")", nil, $6, $3, #AS, #REF, #TREAT, nil) */ }
    ;

escape_expression
    : CHARACTER_LITERAL
        { yyNode($$);  /* NewEscapeExpression(nil, nil, $1.text) */ }
    | '(' CHARACTER_LITERAL ')'
        { yyNode($$);  /* NewEscapeExpression("(", ")", $2.text) */ }
    ;

relation
    : simple_expression
        { yyNode($$);  /* NewRelation(nil, nil, nil, nil, nil, nil, $1, nil, nil, nil, 0, 0, 0, nil, nil, nil, 0, nil) */ }
    | simple_expression relational simple_expression
        { yyNode($$);  /* NewRelation(nil, nil, nil, nil, nil, $2, $1, nil, $3, nil, 0, 0, 0, nil, nil, nil, 0, nil) */ }
    | simple_expression relational_like simple_expression
        { yyNode($$);  /* NewRelation(nil, nil, nil, nil, nil, nil, $1, nil, $3, nil, 0, 0, 0, nil, nil, $2, 0, nil) */ }
    | simple_expression relational_like simple_expression KW_ESCAPE escape_expression
        { yyNode($$);  /* NewRelation(nil, nil, nil, nil, nil, nil, $1, nil, $3, nil, 0, 0, 0, nil, nil, $2, #ESCAPE, $5) */ }
    | simple_expression membership '(' value_s ')'
        { yyNode($$);  /* NewRelation("(", ")", $2, nil, nil, nil, $1, $4, nil, nil, 0, 0, 0, nil, nil, nil, 0, nil) */ }
    | simple_expression membership range
        { yyNode($$);  /* NewRelation(nil, nil, $2, nil, $3, nil, $1, nil, nil, nil, 0, 0, 0, nil, nil, nil, 0, nil) */ }
    | simple_expression membership name
        { yyNode($$);  /* NewRelation(nil, nil, $2, $3, nil, nil, $1, nil, nil, nil, 0, 0, 0, nil, nil, nil, 0, nil) */ }
    | simple_expression membership parenthesized_primary
        { yyNode($$);  /* NewRelation(nil, nil, $2, nil, nil, nil, $1, nil, nil, nil, 0, 0, 0, $3, nil, nil, 0, nil) */ }
    | simple_expression KW_NOT KW_BETWEEN simple_expression KW_AND simple_expression
        { yyNode($$);  /* NewRelation(nil, nil, nil, nil, nil, nil, $1, nil, $4, $6, #NOT, #BETWEEN, #AND, nil, nil, nil, 0, nil) */ }
    | simple_expression KW_BETWEEN simple_expression KW_AND simple_expression
        { yyNode($$);  /* NewRelation(nil, nil, nil, nil, nil, nil, $1, nil, $3, $5, 0, #BETWEEN, #AND, nil, nil, nil, 0, nil) */ }
    | simple_expression membership '(' query_expr ')'
        { yyNode($$);  /* NewRelation("(", ")", $2, nil, nil, nil, $1, nil, nil, nil, 0, 0, 0, nil, $4, nil, 0, nil) */ }
    ;

membership
    : KW_IN
        { yyNode($$);  /* NewMembership(#IN, 0) */ }
    | KW_NOT KW_IN
        { yyNode($$);  /* NewMembership(#IN, #NOT) */ }
    ;

simple_expression
    : unary simple_expression
        { yyNode($$);  /* NewSimpleExpression(nil, $2, nil, $1, nil, nil, nil, nil) */ }
    | term
        { yyNode($$);  /* NewSimpleExpression(nil, nil, $1, nil, nil, nil, nil, nil) */ }
    | simple_expression adding simple_expression
        { yyNode($$);  /* NewSimpleExpression($2, $1, nil, nil, $3, nil, nil, nil) */ }
    | '(' value_s ')'
        { yyNode($$);  /* NewSimpleExpression(nil, nil, nil, nil, nil, "(", ")", $2) */ }
    ;

unary
    : '+'
        { yyNode($$);  /* NewUnary(nil, "+") */ }
    | '-'
        { yyNode($$);  /* NewUnary("-", nil) */ }
    ;

adding
    : '+'
        { yyNode($$);  /* NewAdding(nil, nil, 0, "+", nil) */ }
    | '-'
        { yyNode($$);  /* NewAdding("-", nil, 0, nil, nil) */ }
    | '&'
        { yyNode($$);  /* NewAdding(nil, "&", 0, nil, nil) */ }
    | CONCAT
        { yyNode($$);  /* NewAdding(nil, nil, #'||', nil, nil) */ }
    | adding2
        { yyNode($$);  /* NewAdding(nil, nil, 0, nil, $1) */ }
    ;

adding2
    : KW_MULTISET KW_UNION
        { yyNode($$);  /* NewAdding2(0, 0, 0, 0, #MULTISET, #UNION) */ }
    | KW_MULTISET KW_UNION KW_ALL
        { yyNode($$);  /* NewAdding2(#ALL, 0, 0, 0, #MULTISET, #UNION) */ }
    | KW_MULTISET KW_UNION KW_DISTINCT
        { yyNode($$);  /* NewAdding2(0, #DISTINCT, 0, 0, #MULTISET, #UNION) */ }
    | KW_MULTISET KW_INTERSECT
        { yyNode($$);  /* NewAdding2(0, 0, 0, #INTERSECT, #MULTISET, 0) */ }
    | KW_MULTISET KW_INTERSECT KW_ALL
        { yyNode($$);  /* NewAdding2(#ALL, 0, 0, #INTERSECT, #MULTISET, 0) */ }
    | KW_MULTISET KW_INTERSECT KW_DISTINCT
        { yyNode($$);  /* NewAdding2(0, #DISTINCT, 0, #INTERSECT, #MULTISET, 0) */ }
    | KW_MULTISET KW_EXCEPT
        { yyNode($$);  /* NewAdding2(0, 0, #EXCEPT, 0, #MULTISET, 0) */ }
    | KW_MULTISET KW_EXCEPT KW_ALL
        { yyNode($$);  /* NewAdding2(#ALL, 0, #EXCEPT, 0, #MULTISET, 0) */ }
    | KW_MULTISET KW_EXCEPT KW_DISTINCT
        { yyNode($$);  /* NewAdding2(0, #DISTINCT, #EXCEPT, 0, #MULTISET, 0) */ }
    ;

term
    : factor
        { yyNode($$);  /* NewTerm($1, nil, nil, nil, nil, 0, nil) */ }
    | term multiplying simple_expression
        { yyNode($$);  /* NewTerm(nil, $2, $1, $3, nil, 0, nil) */ }
    | factor interval_tail
        { yyNode($$);  /* NewTerm($1, nil, nil, nil, $2, 0, nil) */ }
    | KW_INTERVAL factor interval_tail
        { yyNode($$);  /* NewTerm($2, nil, nil, nil, $3, #INTERVAL, nil) */ }
    | factor datetime_expression
        { yyNode($$);  /* NewTerm($1, nil, nil, nil, nil, 0, $2) */ }
    ;

factor
    : primary
        { yyNode($$);  /* NewFactor(0, $1, 0, nil, nil, nil, nil) */ }
    | KW_NOT primary
        { yyNode($$);  /* NewFactor(0, $2, #NOT, nil, nil, nil, nil) */ }
    | primary POWER primary
        { yyNode($$);  /* NewFactor(#'**', $1, 0, $3, nil, nil, nil) */ }
    | query_expr
        { yyNode($$);  /* NewFactor(0, nil, 0, nil, $1, nil, nil) */ }
    | case_expr
        { yyNode($$);  /* NewFactor(0, nil, 0, nil, nil, $1, nil) */ }
    | KW_NOT case_expr
        { yyNode($$);  /* NewFactor(0, nil, #NOT, nil, nil, $2, nil) */ }
    | plsql_is_type_of_cond
        { yyNode($$);  /* NewFactor(0, nil, 0, nil, nil, nil, $1) */ }
    | KW_NOT plsql_is_type_of_cond
        { yyNode($$);  /* NewFactor(0, nil, #NOT, nil, nil, nil, $2) */ }
    ;

set_factor
    : KW_A KW_SET
        { yyNode($$);  /* NewSetFactor(#A, 0, #SET, 0) */ }
    | KW_NOT KW_A KW_SET
        { yyNode($$);  /* NewSetFactor(#A, 0, #SET, #NOT) */ }
    | KW_EMPTY
        { yyNode($$);  /* NewSetFactor(0, #EMPTY, 0, 0) */ }
    | KW_NOT KW_EMPTY
        { yyNode($$);  /* NewSetFactor(0, #EMPTY, 0, #NOT) */ }
    ;

parenthesized_primary
    : '(' expression ')'
        { yyNode($$);  /* NewParenthesizedPrimary("(", ")", $2) */ }
    ;

multiplying
    : '*'
        { yyNode($$);  /* NewMultiplying("*", nil, 0) */ }
    | '/'
        { yyNode($$);  /* NewMultiplying(nil, "/", 0) */ }
    | KW_MOD
        { yyNode($$);  /* NewMultiplying(nil, nil, #MOD) */ }
    ;

logical
    : KW_AND
        { yyNode($$);  /* NewLogical(#AND, 0, 0) */ }
    | KW_OR
        { yyNode($$);  /* NewLogical(0, 0, #OR) */ }
    | KW_IS
        { yyNode($$);  /* NewLogical(0, #IS, 0) */ }
    ;

plsql_is_type_of_cond
    : KW_OF '(' type_list ')'
        { yyNode($$);  /* NewPlsqlIsTypeOfCond("(", ")", #OF, 0, $3) */ }
    | KW_OF KW_TYPE '(' type_list ')'
        { yyNode($$);  /* NewPlsqlIsTypeOfCond("(", ")", #OF, #TYPE, $4) */ }
    ;

relational
    : '='
        { yyNode($$);  /* NewRelational(0, 0, 0, 0, 0, 0, nil, "=", nil, nil, 0, 0) */ }
    | NE2
        { yyNode($$);  /* NewRelational(0, 0, 0, #'!=', 0, 0, nil, nil, nil, nil, 0, 0) */ }
    | NE
        { yyNode($$);  /* NewRelational(#'<>', 0, 0, 0, 0, 0, nil, nil, nil, nil, 0, 0) */ }
    | '<'
        { yyNode($$);  /* NewRelational(0, 0, 0, 0, 0, 0, "<", nil, nil, nil, 0, 0) */ }
    | LE
        { yyNode($$);  /* NewRelational(0, 0, #'<=', 0, 0, 0, nil, nil, nil, nil, 0, 0) */ }
    | '>'
        { yyNode($$);  /* NewRelational(0, 0, 0, 0, 0, 0, nil, nil, ">", nil, 0, 0) */ }
    | GE
        { yyNode($$);  /* NewRelational(0, #'>=', 0, 0, 0, 0, nil, nil, nil, nil, 0, 0) */ }
    | NE3
        { yyNode($$);  /* NewRelational(0, 0, 0, 0, #'^=', 0, nil, nil, nil, nil, 0, 0) */ }
    | NE4
        { yyNode($$);  /* NewRelational(0, 0, 0, 0, 0, #'~=', nil, nil, nil, nil, 0, 0) */ }
    | relational2
        { yyNode($$);  /* NewRelational(0, 0, 0, 0, 0, 0, nil, nil, nil, $1, 0, 0) */ }
    ;

relational_like
    : KW_LIKE
        { yyNode($$);  /* NewRelationalLike(0, #LIKE) */ }
    | KW_NOT KW_LIKE
        { yyNode($$);  /* NewRelationalLike(#NOT, #LIKE) */ }
    ;

relational2
    : KW_SUBMULTISET KW_OF
        { yyNode($$);  /* NewRelational2(0, 0, #OF, #SUBMULTISET) */ }
    | KW_NOT KW_SUBMULTISET KW_OF
        { yyNode($$);  /* NewRelational2(0, #NOT, #OF, #SUBMULTISET) */ }
    | KW_MEMBER KW_OF
        { yyNode($$);  /* NewRelational2(#MEMBER, 0, #OF, 0) */ }
    | KW_NOT KW_MEMBER KW_OF
        { yyNode($$);  /* NewRelational2(#MEMBER, #NOT, #OF, 0) */ }
    ;

pseudo_comment_s
    : pseudo_comment
        { yyNode($$);  /* AppendPseudoCommentS(nil, $1) */ }
    | pseudo_comment_s pseudo_comment
        { yyNode($$);  /* AppendPseudoCommentS($1, $2) */ }
    ;

pseudo_comment
    : PSEUDO_COMMENT
        { yyNode($$);  /* NewPseudoComment($1.text) */ }
    ;

statements
    : statement
        { yyNode($$);  /* AppendStatements(nil, $1) */ }
    | statements statement
        { yyNode($$);  /* AppendStatements($1, $2) */ }
    ;

statement
    : simple_statement
        { yyNode($$);  /* NewStatement(parser, 1, nil, $1, nil, nil, nil, nil) */ }
    | compound_statement
        { yyNode($$);  /* NewStatement(parser, 2, nil, nil, $1, nil, nil, nil) */ }
    | pragma
        { yyNode($$);  /* NewStatement(parser, 3, nil, nil, nil, $1, nil, nil) */ }
    | pseudo_comment_s opt_label simple_statement
        { yyNode($$);  /* NewStatement(parser, 4, $2, $3, nil, nil, $1, nil) */ }
    | pseudo_comment_s opt_label compound_statement
        { yyNode($$);  /* NewStatement(parser, 5, $2, nil, $3, nil, $1, nil) */ }
    | opt_label pseudo_comment_s simple_statement
        { yyNode($$);  /* NewStatement(parser, 6, $1, $3, nil, nil, $2, nil) */ }
    | opt_label pseudo_comment_s compound_statement
        { yyNode($$);  /* NewStatement(parser, 7, $1, nil, $3, nil, $2, nil) */ }
    | pseudo_comment_s simple_statement
        { yyNode($$);  /* NewStatement(parser, 8, nil, $2, nil, nil, $1, nil) */ }
    | pseudo_comment_s compound_statement
        { yyNode($$);  /* NewStatement(parser, 9, nil, nil, $2, nil, $1, nil) */ }
    | opt_label simple_statement
        { yyNode($$);  /* NewStatement(parser, 10, $1, $2, nil, nil, nil, nil) */ }
    | opt_label compound_statement
        { yyNode($$);  /* NewStatement(parser, 11, $1, nil, $2, nil, nil, nil) */ }
    | pseudo_comment_s opt_label pseudo_comment_s simple_statement
        { yyNode($$);  /* NewStatement(parser, 12, $2, $4, nil, nil, $1, $3) */ }
    | pseudo_comment_s opt_label pseudo_comment_s compound_statement
        { yyNode($$);  /* NewStatement(parser, 13, $2, nil, $4, nil, $1, $3) */ }
    ;

simple_statement
    : null_statement
        { yyNode($$);  /* NewSimpleStatement($1, nil, nil, nil, nil, nil, nil, nil, nil, nil) */ }
    | assignment_statement
        { yyNode($$);  /* NewSimpleStatement(nil, $1, nil, nil, nil, nil, nil, nil, nil, nil) */ }
    | procedure_call
        { yyNode($$);  /* NewSimpleStatement(nil, nil, $1, nil, nil, nil, nil, nil, nil, nil) */ }
    | exit_statement
        { yyNode($$);  /* NewSimpleStatement(nil, nil, nil, $1, nil, nil, nil, nil, nil, nil) */ }
    | return_statement
        { yyNode($$);  /* NewSimpleStatement(nil, nil, nil, nil, $1, nil, nil, nil, nil, nil) */ }
    | goto_statement
        { yyNode($$);  /* NewSimpleStatement(nil, nil, nil, nil, nil, $1, nil, nil, nil, nil) */ }
    | raise_statement
        { yyNode($$);  /* NewSimpleStatement(nil, nil, nil, nil, nil, nil, $1, nil, nil, nil) */ }
    | allowed_sql_statement
        { yyNode($$);  /* NewSimpleStatement(nil, nil, nil, nil, nil, nil, nil, $1, nil, nil) */ }
    | pipe_row_statement
        { yyNode($$);  /* NewSimpleStatement(nil, nil, nil, nil, nil, nil, nil, nil, $1, nil) */ }
    | continue_statement
        { yyNode($$);  /* NewSimpleStatement(nil, nil, nil, nil, nil, nil, nil, nil, nil, $1) */ }
    | error ';'
        { $$ = $1; }
    ;

pipe_row_statement
    : KW_PIPE name ';'
        { yyNode($$);  /* NewPipeRowStatement(";", $2, #PIPE) */ }
    ;

compound_statement
    : if_statement
        { yyNode($$);  /* NewCompoundStatement(nil, $1, nil, nil, nil, nil) */ }
    | loop_statement
        { yyNode($$);  /* NewCompoundStatement(nil, nil, $1, nil, nil, nil) */ }
    | block_statement
        { yyNode($$);  /* NewCompoundStatement($1, nil, nil, nil, nil, nil) */ }
    | case_statement
        { yyNode($$);  /* NewCompoundStatement(nil, nil, nil, $1, nil, nil) */ }
    | pp_error_statement
        { yyNode($$);  /* NewCompoundStatement(nil, nil, nil, nil, $1, nil) */ }
    | pp_if_statement
        { yyNode($$);  /* NewCompoundStatement(nil, nil, nil, nil, nil, $1) */ }
    ;

opt_label
    : LLABEL simple_name RLABEL
        { yyNode($$);  /* NewOptLabel(#'<<', $2, #'>>', 0, nil) */ }
    | opt_label LLABEL simple_name RLABEL
        { yyNode($$);  /* NewOptLabel(#'<<', $3, #'>>', 0, $1) */ }
    ;

null_statement
    : KW_NULL ';'
        { yyNode($$);  /* NewNullStatement(#NULL, ";") */ }
    ;

assignment_statement
    : name ASSIGN expression ';'
        { yyNode($$);  /* NewAssignmentStatement(";", #':=', $3, $1) */ }
    ;

if_statement
    : KW_IF cond_clause_s else_opt KW_END KW_IF ';'
        { yyNode($$);  /* NewIfStatement(";", $2, $3, #END, #IF) */ }
    ;

cond_clause_s
    : cond_clause
        { yyNode($$);  /* AppendCondClauseS(nil, $1) */ }
    | cond_clause_s KW_ELSIF cond_clause
        { yyNode($$);  /* AppendCondClauseS($1, $3) */ }
    ;

cond_clause
    : cond_part statements
        { yyNode($$);  /* NewCondClause($1, $2) */ }
    ;

cond_part
    : condition KW_THEN
        { yyNode($$);  /* NewCondPart($1, #THEN) */ }
    ;

condition
    : expression
        { yyNode($$);  /* NewCondition($1) */ }
    ;

else_opt
    : %empty
        { yyNode($$);  /* NewElseOpt(1, 0, nil) */ }
    | KW_ELSE statements
        { yyNode($$);  /* NewElseOpt(0, #ELSE, $2) */ }
    ;

pp_error_statement
    : PP_ERROR expression PP_END
        { yyNode($$);  /* NewPpErrorStatement($2, #$END, #$ERROR) */ }
    ;

pp_if_statement
    : PP_IF pp_cond_clause_s pp_else_opt PP_END
        { yyNode($$);  /* NewPpIfStatement($2, $3, #$END, #$IF) */ }
    ;

pp_cond_clause_s
    : pp_cond_clause
        { yyNode($$);  /* AppendPpCondClauseS(nil, $1) */ }
    | pp_cond_clause_s PP_ELSIF pp_cond_clause
        { yyNode($$);  /* AppendPpCondClauseS($1, $3) */ }
    ;

pp_cond_clause
    : pp_cond_part statements
        { yyNode($$);  /* NewPpCondClause($1, $2) */ }
    ;

pp_cond_part
    : condition PP_THEN
        { yyNode($$);  /* NewPpCondPart($1, #$THEN) */ }
    ;

pp_else_opt
    : %empty
        { yyNode($$);  /* NewPpElseOpt(1, 0, nil) */ }
    | PP_ELSE statements
        { yyNode($$);  /* NewPpElseOpt(0, #$ELSE, $2) */ }
    ;

case_statement
    : case_hdr variant_s else_opt KW_END KW_CASE id_opt ';'
        { yyNode($$);  /* NewCaseStatement(";", $1, $3, $6, #CASE, #END, $2) */ }
    ;

case_expr
    : case_hdr variant2_s case_else_opt KW_END
        { yyNode($$);  /* NewCaseExpr($3, $1, #END, $2) */ }
    ;

case_hdr
    : KW_CASE
        { yyNode($$);  /* NewCaseHdr(nil, #CASE) */ }
    | KW_CASE expression
        { yyNode($$);  /* NewCaseHdr($2, #CASE) */ }
    ;

variant_s
    : variant
        { yyNode($$);  /* AppendVariantS(nil, $1) */ }
    | variant_s variant
        { yyNode($$);  /* AppendVariantS($1, $2) */ }
    ;

variant2_s
    : variant2
        { yyNode($$);  /* AppendVariant2S(nil, $1) */ }
    | variant2_s variant2
        { yyNode($$);  /* AppendVariant2S($1, $2) */ }
    ;

variant
    : KW_WHEN cond KW_THEN statements
        { yyNode($$);  /* NewVariant($2, #THEN, #WHEN, $4) */ }
    ;

variant2
    : KW_WHEN cond KW_THEN expression
        { yyNode($$);  /* NewVariant2($2, $4, #THEN, #WHEN) */ }
    ;

case_else_opt
    : %empty
        { yyNode($$);  /* NewCaseElseOpt(1, nil, 0) */ }
    | KW_ELSE expression
        { yyNode($$);  /* NewCaseElseOpt(0, $2, #ELSE) */ }
    ;

loop_statement
    : iteration basic_loop id_opt ';'
        { yyNode($$);  /* NewLoopStatement(";", $2, $3, $1) */ }
    | basic_loop id_opt ';'
        { yyNode($$);  /* NewLoopStatement(";", $1, $2, nil) */ }
    ;

iteration
    : KW_WHILE condition
        { yyNode($$);  /* NewIteration(nil, nil, $2, 0, nil, nil, nil, nil, nil, #WHILE, 0) */ }
    | iter_part KW_REVERSE range
        { yyNode($$);  /* NewIteration(nil, nil, nil, 0, $1, nil, nil, $3, nil, 0, #REVERSE) */ }
    | iter_part range
        { yyNode($$);  /* NewIteration(nil, nil, nil, 0, $1, nil, nil, $2, nil, 0, 0) */ }
    | iter_part '(' query_expr ')'
        { yyNode($$);  /* NewIteration("(", ")", nil, 0, $1, nil, $3, nil, nil, 0, 0) */ }
    | iter_part name
        { yyNode($$);  /* NewIteration(nil, nil, nil, 0, $1, $2, nil, nil, nil, 0, 0) */ }
    ;

iter_part
    : KW_FOR plsql_identifier KW_IN
        { yyNode($$);  /* NewIterPart($2.text, #FOR, #IN) */ }
    ;

basic_loop
    : KW_LOOP statements KW_END KW_LOOP
        { yyNode($$);  /* NewBasicLoop(#END, #LOOP, $2) */ }
    ;

id_opt
    : %empty
        { yyNode($$);  /* NewIdOpt(nil, 1) */ }
    | designator
        { yyNode($$);  /* NewIdOpt($1, 0) */ }
    ;

block_statement
    : block_decl block_body KW_END id_opt ';'
        { yyNode($$);  /* NewBlockStatement(";", $2, $1, $4, #END) */ }
    ;

block_decl
    : %empty
        { yyNode($$);  /* NewBlockDecl(nil, 1, 0) */ }
    | KW_DECLARE decl_part
        { yyNode($$);  /* NewBlockDecl($2, 0, #DECLARE) */ }
    ;

block_body
    : KW_BEGIN handled_stmt_s
        { yyNode($$);  /* NewBlockBody($2, #BEGIN) */ }
    ;

handled_stmt_s
    : statements except_handler_part_opt
        { yyNode($$);  /* NewHandledStmtS($2, $1) */ }
    ;

except_handler_part_opt
    : %empty
        { yyNode($$);  /* NewExceptHandlerPartOpt(1, nil) */ }
    | except_handler_part
        { yyNode($$);  /* NewExceptHandlerPartOpt(0, $1) */ }
    ;

exit_statement
    : KW_EXIT ';'
        { yyNode($$);  /* NewExitStatement(";", nil, #EXIT, 0, nil) */ }
    | KW_EXIT simple_name ';'
        { yyNode($$);  /* NewExitStatement(";", nil, #EXIT, 0, $2) */ }
    | KW_EXIT KW_WHEN condition ';'
        { yyNode($$);  /* NewExitStatement(";", $3, #EXIT, #WHEN, nil) */ }
    | KW_EXIT simple_name KW_WHEN condition ';'
        { yyNode($$);  /* NewExitStatement(";", $4, #EXIT, #WHEN, $2) */ }
    ;

return_statement
    : KW_RETURN ';'
        { yyNode($$);  /* NewReturnStatement(";", nil, #RETURN, 0) */ }
    | KW_RETURN expression ';'
        { yyNode($$);  /* NewReturnStatement(";", $2, #RETURN, 0) */ }
    | KW_RETURN KW_REF expression ';'
        { yyNode($$);  /* NewReturnStatement(";", $3, #RETURN, #REF) */ }
    ;

goto_statement
    : KW_GOTO simple_name ';'
        { yyNode($$);  /* NewGotoStatement(";", #GOTO, $2) */ }
    ;

continue_statement
    : KW_CONTINUE ';'
        { yyNode($$);  /* NewContinueStatement(";", nil, #CONTINUE, 0, nil) */ }
    | KW_CONTINUE simple_name ';'
        { yyNode($$);  /* NewContinueStatement(";", nil, #CONTINUE, 0, $2) */ }
    | KW_CONTINUE KW_WHEN condition ';'
        { yyNode($$);  /* NewContinueStatement(";", $3, #CONTINUE, #WHEN, nil) */ }
    | KW_CONTINUE simple_name KW_WHEN condition ';'
        { yyNode($$);  /* NewContinueStatement(";", $4, #CONTINUE, #WHEN, $2) */ }
    ;

subprog_decl
    : subprog_spec ';'
        { yyNode($$);  /* NewSubprogDecl(";", $1, 0, nil, 0, 0) */ }
    | subprog_spec KW_AS ext_proc_clause ';'
        { yyNode($$);  /* NewSubprogDecl(";", $1, #AS, $3, 0, 0) */ }
    | subprog_spec KW_IS ext_proc_clause ';'
        { yyNode($$);  /* NewSubprogDecl(";", $1, 0, $3, #IS, 0) */ }
    ;

subprog_spec
    : KW_PROCEDURE compound_name formal_part_opt
        { yyNode($$);  /* NewSubprogSpec(0, nil, $2, nil, $3, 0, #PROCEDURE, 0, nil, nil, nil, 0) */ }
    | KW_PROCEDURE compound_name formal_part_opt proc_spec_tail_s1
        { yyNode($$);  /* NewSubprogSpec(0, nil, $2, nil, $3, 0, #PROCEDURE, 0, nil, $4, nil, 0) */ }
    | KW_FUNCTION designator formal_part_opt KW_RETURN component_subtype_def
        { yyNode($$);  /* NewSubprogSpec(0, $5, nil, $2, $3, #FUNCTION, 0, #RETURN, nil, nil, nil, 0) */ }
    | KW_FUNCTION designator formal_part_opt KW_RETURN component_subtype_def func_spec_aux_s1
        { yyNode($$);  /* NewSubprogSpec(0, $5, nil, $2, $3, #FUNCTION, 0, #RETURN, $6, nil, nil, 0) */ }
    | KW_FUNCTION designator formal_part_opt KW_RETURN component_subtype_def func_aggr_tail
        { yyNode($$);  /* NewSubprogSpec(0, $5, nil, $2, $3, #FUNCTION, 0, #RETURN, nil, nil, $6, 0) */ }
    | KW_FUNCTION designator formal_part_opt KW_RETURN component_subtype_def func_spec_aux_s1 func_aggr_tail
        { yyNode($$);  /* NewSubprogSpec(0, $5, nil, $2, $3, #FUNCTION, 0, #RETURN, $6, nil, $7, 0) */ }
    | KW_FUNCTION designator formal_part_opt KW_RETURN component_subtype_def func_aggr_tail func_spec_aux_s1
        { yyNode($$);  /* NewSubprogSpec(1, $5, nil, $2, $3, #FUNCTION, 0, #RETURN, $7, nil, $6, 0) */ }
    | KW_FUNCTION designator formal_part_opt KW_RETURN KW_REF component_subtype_def
        { yyNode($$);  /* NewSubprogSpec(0, $6, nil, $2, $3, #FUNCTION, 0, #RETURN, nil, nil, nil, #REF) */ }
    | KW_FUNCTION designator formal_part_opt KW_RETURN KW_REF component_subtype_def func_spec_aux_s1
        { yyNode($$);  /* NewSubprogSpec(0, $6, nil, $2, $3, #FUNCTION, 0, #RETURN, $7, nil, nil, #REF) */ }
    | KW_FUNCTION designator formal_part_opt KW_RETURN KW_REF component_subtype_def func_aggr_tail
        { yyNode($$);  /* NewSubprogSpec(0, $6, nil, $2, $3, #FUNCTION, 0, #RETURN, nil, nil, $7, #REF) */ }
    | KW_FUNCTION designator formal_part_opt KW_RETURN KW_REF component_subtype_def func_spec_aux_s1 func_aggr_tail
        { yyNode($$);  /* NewSubprogSpec(0, $6, nil, $2, $3, #FUNCTION, 0, #RETURN, $7, nil, $8, #REF) */ }
    | KW_FUNCTION designator formal_part_opt KW_RETURN KW_REF component_subtype_def func_aggr_tail func_spec_aux_s1
        { yyNode($$);  /* NewSubprogSpec(1, $6, nil, $2, $3, #FUNCTION, 0, #RETURN, $8, nil, $7, #REF) */ }
    ;

proc_spec_tail_s1
    : proc_spec_tail1
        { yyNode($$);  /* AppendProcSpecTailS1(parser, nil, $1) */ }
    | proc_spec_tail_s1 proc_spec_tail1
        { yyNode($$);  /* AppendProcSpecTailS1(parser, $1, $2) */ }
    ;

proc_spec_tail1
    : invoker_rights_clause
        { yyNode($$);  /* NewProcSpecTail1($1, nil, 0, 0) */ }
    | KW_PARALLEL_ENABLE
        { yyNode($$);  /* NewProcSpecTail1(nil, nil, #PARALLEL_ENABLE, 0) */ }
    | KW_DETERMINISTIC
        { yyNode($$);  /* NewProcSpecTail1(nil, nil, 0, #DETERMINISTIC) */ }
    | accessible_by_clause
        { yyNode($$);  /* NewProcSpecTail1(nil, $1, 0, 0) */ }
    ;

func_spec_aux_s1
    : func_spec_aux
        { yyNode($$);  /* AppendFuncSpecAuxS1(parser, nil, $1) */ }
    | func_spec_aux_s1 func_spec_aux
        { yyNode($$);  /* AppendFuncSpecAuxS1(parser, $1, $2) */ }
    ;

func_spec_aux
    : invoker_rights_clause
        { yyNode($$);  /* NewFuncSpecAux($1, nil, nil, 0, 0, 0, nil) */ }
    | KW_DETERMINISTIC
        { yyNode($$);  /* NewFuncSpecAux(nil, nil, nil, 0, #DETERMINISTIC, 0, nil) */ }
    | KW_PRAGMA KW_AUTONOMUS_TRANSACTION
        { yyNode($$);  /* NewFuncSpecAux(nil, nil, nil, #AUTONOMUS_TRANSACTION, 0, #PRAGMA, nil) */ }
    | parallel_enable_clause
        { yyNode($$);  /* NewFuncSpecAux(nil, $1, nil, 0, 0, 0, nil) */ }
    | result_cache_clause
        { yyNode($$);  /* NewFuncSpecAux(nil, nil, nil, 0, 0, 0, $1) */ }
    | accessible_by_clause
        { yyNode($$);  /* NewFuncSpecAux(nil, nil, $1, 0, 0, 0, nil) */ }
    ;

result_cache_clause
    : KW_RESULT_CACHE
        { yyNode($$);  /* NewResultCacheClause(nil, nil, nil, 0, #RESULT_CACHE) */ }
    | KW_RESULT_CACHE KW_RELIES_ON '(' c_name_list ')'
        { yyNode($$);  /* NewResultCacheClause("(", ")", $4, #RELIES_ON, #RESULT_CACHE) */ }
    ;

parallel_enable_clause
    : KW_PARALLEL_ENABLE
        { yyNode($$);  /* NewParallelEnableClause(nil, #PARALLEL_ENABLE) */ }
    | KW_PARALLEL_ENABLE parallel_param_list
        { yyNode($$);  /* NewParallelEnableClause($2, #PARALLEL_ENABLE) */ }
    ;

parallel_param_list
    : '(' KW_PARTITION SQ_STRING KW_BY parallel_tail1 ')'
        { yyNode($$);  /* NewParallelParamList("(", ")", $5, #BY, $3.text, #PARTITION, nil) */ }
    | '(' KW_PARTITION plsql_identifier KW_BY parallel_tail1 ')'
        { yyNode($$);  /* NewParallelParamList("(", ")", $5, #BY, $3.text, #PARTITION, nil) */ }
    | streaming_clause
        { yyNode($$);  /* NewParallelParamList(nil, nil, nil, 0, nil, 0, $1) */ }
    ;

parallel_tail1
    : KW_ANY
        { yyNode($$);  /* NewParallelTail1(nil, nil, #ANY, 0, 0, nil) */ }
    | KW_HASH '(' value_s ')'
        { yyNode($$);  /* NewParallelTail1("(", ")", 0, #HASH, 0, $3) */ }
    | KW_RANGE '(' value_s ')'
        { yyNode($$);  /* NewParallelTail1("(", ")", 0, 0, #RANGE, $3) */ }
    ;

streaming_clause
    : KW_ORDER compound_name KW_BY '(' value_s ')'
        { yyNode($$);  /* NewStreamingClause("(", ")", #BY, 0, #ORDER, $5, $2) */ }
    | KW_CLUSTER compound_name KW_BY '(' value_s ')'
        { yyNode($$);  /* NewStreamingClause("(", ")", #BY, #CLUSTER, 0, $5, $2) */ }
    ;

func_aggr_tail
    : KW_PIPELINED
        { yyNode($$);  /* NewFuncAggrTail(nil, nil, 0, 0, 0, #PIPELINED, 0, 0, 0, 0) */ }
    | KW_PIPELINED streaming_clause
        { yyNode($$);  /* NewFuncAggrTail(nil, $2, 0, 0, 0, #PIPELINED, 0, 0, 0, 0) */ }
    | KW_PIPELINED KW_USING compound_name
        { yyNode($$);  /* NewFuncAggrTail($3, nil, 0, 0, 0, #PIPELINED, 0, #USING, 0, 0) */ }
    | KW_AGGREGATE KW_USING compound_name
        { yyNode($$);  /* NewFuncAggrTail($3, nil, #AGGREGATE, 0, 0, 0, 0, #USING, 0, 0) */ }
    | KW_AGGREGATE KW_UPDATE KW_VALUE KW_USING compound_name
        { yyNode($$);  /* NewFuncAggrTail($5, nil, #AGGREGATE, 0, 0, 0, #UPDATE, #USING, #VALUE, 0) */ }
    | KW_AGGREGATE KW_WITH KW_EXTERNAL KW_CONTEXT KW_USING compound_name
        { yyNode($$);  /* NewFuncAggrTail($6, nil, #AGGREGATE, #CONTEXT, #EXTERNAL, 0, 0, #USING, 0, #WITH) */ }
    | KW_AGGREGATE KW_UPDATE KW_VALUE KW_WITH KW_EXTERNAL KW_CONTEXT KW_USING compound_name
        { yyNode($$);  /* NewFuncAggrTail($8, nil, #AGGREGATE, #CONTEXT, #EXTERNAL, 0, #UPDATE, #USING, #VALUE, #WITH) */ }
    ;

designator
    : compound_name
        { yyNode($$);  /* NewDesignator(nil, $1) */ }
    ;

formal_part_opt
    : %empty
        { yyNode($$);  /* NewFormalPartOpt(1, nil) */ }
    | formal_part
        { yyNode($$);  /* NewFormalPartOpt(0, $1) */ }
    ;

formal_part
    : '(' param_s ')'
        { yyNode($$);  /* NewFormalPart("(", ")", $2) */ }
    | '(' ')'
        { yyNode($$);  /* NewFormalPart("(", ")", nil) */ }
    ;

param_s
    : param
        { yyNode($$);  /* AppendParamS(nil, $1) */ }
    | param_s ',' param
        { yyNode($$);  /* AppendParamS($1, $3) */ }
    ;

param
    : plsql_identifier mode component_subtype_def init_opt
        { yyNode($$);  /* NewParam($1.text, $2, $3, $4, 0) */ }
    ;

mode
    : %empty
        { yyNode($$);  /* NewMode(1, 0, 0, 0, 0) */ }
    | KW_IN
        { yyNode($$);  /* NewMode(0, #IN, 0, 0, 0) */ }
    | KW_OUT
        { yyNode($$);  /* NewMode(0, 0, #OUT, 0, 0) */ }
    | KW_OUT KW_NOCOPY
        { yyNode($$);  /* NewMode(0, 0, #OUT, #NOCOPY, 0) */ }
    | KW_IN KW_OUT
        { yyNode($$);  /* NewMode(0, #IN, #OUT, 0, 0) */ }
    | KW_IN KW_OUT KW_NOCOPY
        { yyNode($$);  /* NewMode(0, #IN, #OUT, #NOCOPY, 0) */ }
    | KW_REF
        { yyNode($$);  /* NewMode(0, 0, 0, 0, #REF) */ }
    | KW_IN KW_REF
        { yyNode($$);  /* NewMode(0, #IN, 0, 0, #REF) */ }
    ;

operator_symbol
    : DQ_STRING
        { yyNode($$);  /* NewOperatorSymbol($1.text) */ }
    ;

operator_symbol2
    : SQ_STRING
        { yyNode($$);  /* NewOperatorSymbol2($1.text) */ }
    ;

subprog_body
    : subprog_spec KW_IS decl_part block_body KW_END id_opt ';'
        { yyNode($$); yyFixLexerPosition($$);  /* NewSubprogBody(";", $4, $3, $6, #END, #IS, $1, 0) */ }
    | subprog_spec KW_AS decl_part block_body KW_END id_opt ';'
        { yyNode($$); yyFixLexerPosition($$);  /* NewSubprogBody(";", $4, $3, $6, #END, 0, $1, #AS) */ }
    ;

procedure_call
    : name ';'
        { yyNode($$);  /* NewProcedureCall(f_lit0 ";", fname $1) */ }
    /* added: a method called on the result of TREAT, as in TREAT(x AS t).m(); */
    | pl_treat_func '.' name ';'
        { yyNode($$);  /* NewProcedureCall(f_lit0 ";", fname $3, fpl_treat_func $1, f_lit1 ".") */ }
    ;

pkg_decl
    : pkg_spec ';'
        { yyNode($$);  /* NewPkgDecl(";", $1) */ }
    ;

pkg_spec
    : KW_PACKAGE compound_name auth_opt accessible_by_clause_opt is_as_couple decl_item_s KW_END c_id_opt
        { yyNode($$);  /* NewPkgSpec($3, $8, $2, $6, $5, $4, #END, #PACKAGE, 1) */ }
    | KW_PACKAGE compound_name accessible_by_clause_opt auth_opt is_as_couple decl_item_s KW_END c_id_opt
        { yyNode($$);  /* NewPkgSpec($4, $8, $2, $6, $5, $3, #END, #PACKAGE, 2) */ }
    ;

is_as_couple
    : KW_IS
        { yyNode($$);  /* NewIsAsCouple(#IS) */ }
    | KW_AS
        { yyNode($$);  /* NewIsAsCouple(#AS) */ }
    ;

accessible_by_clause_opt
    : %empty
        { yyNoNode($$); }
    | accessible_by_clause
        { yyNode($$);  /* NewAccessibleByClauseOpt($1) */ }
    ;

accessible_by_clause
    : KW_ACCESSIBLE KW_BY '(' c_name_list ')'
        { yyNode($$);  /* NewAccessibleByClause($4) */ }
    ;

editionable_opt
    : KW_EDITIONABLE
        { yyNode($$);  /* NewEditionableOpt(0, #EDITIONABLE, 0) */ }
    | KW_NONEDITIONABLE
        { yyNode($$);  /* NewEditionableOpt(0, 0, #NONEDITIONABLE) */ }
    ;

auth_opt
    : %empty
        { yyNode($$);  /* NewAuthOpt(1, 0, 0, 0, 0) */ }
    | KW_AUTHID KW_CURRENT_USER
        { yyNode($$);  /* NewAuthOpt(0, #AUTHID, #CURRENT_USER, 0, 0) */ }
    | KW_AUTHID KW_DEFINER
        { yyNode($$);  /* NewAuthOpt(0, #AUTHID, 0, #DEFINER, 0) */ }
    | KW_SQL_NAME_RESOLVE KW_CURRENT_USER
        { yyNode($$);  /* NewAuthOpt(0, 0, #CURRENT_USER, 0, #SQL_NAME_RESOLVE) */ }
    | KW_SQL_NAME_RESOLVE KW_DEFINER
        { yyNode($$);  /* NewAuthOpt(0, 0, 0, #DEFINER, #SQL_NAME_RESOLVE) */ }
    ;

c_id_opt
    : %empty
        { yyNode($$);  /* NewCIdOpt(nil, 1) */ }
    | compound_name
        { yyNode($$);  /* NewCIdOpt($1, 0) */ }
    ;

pkg_body
    : KW_PACKAGE KW_BODY compound_name auth_opt KW_IS decl_part body_opt KW_END c_id_opt ';'
        { yyNode($$);  /* NewPkgBody(";", $7, $9, $3, $6, #BODY, #END, #IS, #PACKAGE, 0, $4) */ }
    | KW_PACKAGE KW_BODY compound_name auth_opt KW_AS decl_part body_opt KW_END c_id_opt ';'
        { yyNode($$);  /* NewPkgBody(";", $7, $9, $3, $6, #BODY, #END, 0, #PACKAGE, #AS, $4) */ }
    ;

body_opt
    : %empty
        { yyNode($$);  /* NewBodyOpt(nil, 1) */ }
    | block_body
        { yyNode($$);  /* NewBodyOpt($1, 0) */ }
    ;

exception_decl
    : IDENTIFIER KW_EXCEPTION ';'
        { yyNode($$);  /* NewExceptionDecl(";", $1.text, #EXCEPTION) */ }
    ;

except_handler_part
    : KW_EXCEPTION exception_handler
        { yyNode($$);  /* AppendExceptHandlerPart(#EXCEPTION, nil, $2) */ }
    | except_handler_part exception_handler
        { yyNode($$);  /* AppendExceptHandlerPart(0, $1, $2) */ }
    ;

exception_handler
    : KW_WHEN except_choice_s KW_THEN statements
        { yyNode($$);  /* NewExceptionHandler($2, #THEN, #WHEN, $4) */ }
    ;

except_choice_s
    : except_choice
        { yyNode($$);  /* NewExceptChoiceS($1, nil, 0) */ }
    | except_choice_s KW_OR except_choice
        { yyNode($$);  /* NewExceptChoiceS($3, $1, #OR) */ }
    ;

except_choice
    : name
        { yyNode($$);  /* NewExceptChoice($1) */ }
    ;

raise_statement
    : KW_RAISE ';'
        { yyNode($$);  /* NewRaiseStatement(";", #RAISE, nil) */ }
    | KW_RAISE compound_name ';'
        { yyNode($$);  /* NewRaiseStatement(";", #RAISE, $2) */ }
    ;

cursor_decl
    : cursor_spec cursor_return_clause ';'
        { yyNode($$);  /* NewCursorDecl(";", $2, nil, $1) */ }
    | cursor_spec cursor_select_clause ';'
        { yyNode($$);  /* NewCursorDecl(";", nil, $2, $1) */ }
    | cursor_spec cursor_return_clause cursor_select_clause ';'
        { yyNode($$);  /* NewCursorDecl(";", $2, $3, $1) */ }
    ;

cursor_spec
    : KW_CURSOR simple_name formal_part_opt
        { yyNode($$);  /* NewCursorSpec($3, #CURSOR, $2) */ }
    ;

cursor_return_clause
    : KW_RETURN component_subtype_def
        { yyNode($$);  /* NewCursorReturnClause($2, 0, #RETURN, 0) */ }
    | KW_RETURN KW_REF component_subtype_def
        { yyNode($$);  /* NewCursorReturnClause($3, 0, #RETURN, #REF) */ }
    ;

cursor_select_clause
    : KW_IS query_expr
        { yyNode($$);  /* NewCursorSelectClause(0, $2, #IS) */ }
    ;

allowed_sql_statement
    : close_statement ';'
        { yyNode($$);  /* NewAllowedSqlStatement(";", $1, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil) */ }
    | commit_statement ';'
        { yyNode($$);  /* NewAllowedSqlStatement(";", nil, $1, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil) */ }
    | delete_statement ';'
        { yyNode($$);  /* NewAllowedSqlStatement(";", nil, nil, $1, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil) */ }
    | fetch_statement ';'
        { yyNode($$);  /* NewAllowedSqlStatement(";", nil, nil, nil, $1, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil) */ }
    | insert_statement ';'
        { yyNode($$);  /* NewAllowedSqlStatement(";", nil, nil, nil, nil, $1, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil) */ }
    | lock_table_statement ';'
        { yyNode($$);  /* NewAllowedSqlStatement(";", nil, nil, nil, nil, nil, $1, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil) */ }
    | open_statement ';'
        { yyNode($$);  /* NewAllowedSqlStatement(";", nil, nil, nil, nil, nil, nil, nil, $1, nil, nil, nil, nil, nil, nil, nil, nil, nil) */ }
    | open_for_statement ';'
        { yyNode($$);  /* NewAllowedSqlStatement(";", nil, nil, nil, nil, nil, nil, $1, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil) */ }
    | rollback_statement ';'
        { yyNode($$);  /* NewAllowedSqlStatement(";", nil, nil, nil, nil, nil, nil, nil, nil, $1, nil, nil, nil, nil, nil, nil, nil, nil) */ }
    | savepoint_statement ';'
        { yyNode($$);  /* NewAllowedSqlStatement(";", nil, nil, nil, nil, nil, nil, nil, nil, nil, $1, nil, nil, nil, nil, nil, nil, nil) */ }
    | select_statement_2 ';'
        { yyNode($$);  /* NewAllowedSqlStatement(";", nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, $1, nil, nil, nil, nil, nil, nil) */ }
    | set_transaction_statement ';'
        { yyNode($$);  /* NewAllowedSqlStatement(";", nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, $1, nil, nil, nil, nil, nil) */ }
    | update_statement ';'
        { yyNode($$);  /* NewAllowedSqlStatement(";", nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, $1, nil, nil, nil, nil) */ }
    | exec_immediate_stmt ';'
        { yyNode($$);  /* NewAllowedSqlStatement(";", nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, $1, nil, nil, nil) */ }
    | forall_statement ';'
        { yyNode($$);  /* NewAllowedSqlStatement(";", nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, $1, nil) */ }
    | merge_statement ';'
        { yyNode($$);  /* NewAllowedSqlStatement(";", nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, $1) */ }
    ;

close_statement
    : KW_CLOSE compound_name
        { yyNode($$);  /* NewCloseStatement(#CLOSE, nil, $2) */ }
    ;

commit_statement
    : KW_COMMIT
        { yyNode($$);  /* NewCommitStatement(nil, #COMMIT, nil, 0, nil) */ }
    | KW_COMMIT KW_WORK
        { yyNode($$);  /* NewCommitStatement(nil, #COMMIT, nil, #WORK, nil) */ }
    | KW_COMMIT comment_opt
        { yyNode($$);  /* NewCommitStatement($2, #COMMIT, nil, 0, nil) */ }
    | KW_COMMIT KW_WORK comment_opt
        { yyNode($$);  /* NewCommitStatement($3, #COMMIT, nil, #WORK, nil) */ }
    | KW_COMMIT commit_force_tail
        { yyNode($$);  /* NewCommitStatement(nil, #COMMIT, nil, 0, $2) */ }
    | KW_COMMIT KW_WORK commit_force_tail
        { yyNode($$);  /* NewCommitStatement(nil, #COMMIT, nil, #WORK, $3) */ }
    ;

comment_opt
    : KW_COMMENT SQ_STRING
        { yyNode($$);  /* NewCommentOpt($2.text, 0, #COMMENT, nil) */ }
    | KW_COMMENT CHARACTER_LITERAL
        { yyNode($$);  /* NewCommentOpt($2.text, 0, #COMMENT, nil) */ }
    | KW_COMMENT SQ_STRING commit_tail1
        { yyNode($$);  /* NewCommentOpt($2.text, 0, #COMMENT, $3) */ }
    | KW_COMMENT CHARACTER_LITERAL commit_tail1
        { yyNode($$);  /* NewCommentOpt($2.text, 0, #COMMENT, $3) */ }
    | commit_tail1
        { yyNode($$);  /* NewCommentOpt(nil, 0, 0, $1) */ }
    ;

commit_tail1
    : KW_WRITE
        { yyNode($$);  /* NewCommitTail1(1, nil, #WRITE, nil) */ }
    | KW_WRITE wait_nowait
        { yyNode($$);  /* NewCommitTail1(2, nil, #WRITE, $2) */ }
    | KW_WRITE batch_immediate
        { yyNode($$);  /* NewCommitTail1(3, $2, #WRITE, nil) */ }
    | KW_WRITE wait_nowait batch_immediate
        { yyNode($$);  /* NewCommitTail1(4, $3, #WRITE, $2) */ }
    | KW_WRITE batch_immediate wait_nowait
        { yyNode($$);  /* NewCommitTail1(5, $2, #WRITE, $3) */ }
    ;

wait_nowait
    : KW_WAIT
        { yyNode($$);  /* NewWaitNowait(0, #WAIT) */ }
    | KW_NOWAIT
        { yyNode($$);  /* NewWaitNowait(#NOWAIT, 0) */ }
    ;

batch_immediate
    : KW_BATCH
        { yyNode($$);  /* NewBatchImmediate(#BATCH, 0) */ }
    | KW_IMMEDIATE
        { yyNode($$);  /* NewBatchImmediate(0, #IMMEDIATE) */ }
    ;

commit_force_tail
    : KW_FORCE KW_CORRUPT_XID SQ_STRING
        { yyNode($$);  /* NewCommitForceTail(nil, $3.text, nil, #CORRUPT_XID, 0, #FORCE) */ }
    | KW_FORCE KW_CORRUPT_XID CHARACTER_LITERAL
        { yyNode($$);  /* NewCommitForceTail(nil, $3.text, nil, #CORRUPT_XID, 0, #FORCE) */ }
    | KW_FORCE KW_CORRUPT_XID_ALL
        { yyNode($$);  /* NewCommitForceTail(nil, nil, nil, 0, #CORRUPT_XID_ALL, #FORCE) */ }
    | KW_FORCE SQ_STRING
        { yyNode($$);  /* NewCommitForceTail(nil, $2.text, nil, 0, 0, #FORCE) */ }
    | KW_FORCE CHARACTER_LITERAL
        { yyNode($$);  /* NewCommitForceTail(nil, $2.text, nil, 0, 0, #FORCE) */ }
    | KW_FORCE SQ_STRING ',' NUMERIC_LITERAL
        { yyNode($$);  /* NewCommitForceTail(",", $2.text, $4.text, 0, 0, #FORCE) */ }
    | KW_FORCE CHARACTER_LITERAL ',' NUMERIC_LITERAL
        { yyNode($$);  /* NewCommitForceTail(",", $2.text, $4.text, 0, 0, #FORCE) */ }
    ;

delete_statement
    : KW_DELETE KW_FROM table_range t_alias where_opt returning_opt error_logging_opt
        { yyNode($$);  /* NewDeleteStatement(nil, nil, $6, #DELETE, #FROM, 0, $4, $3, nil, $5, $7) */ }
    | KW_DELETE table_range t_alias where_opt returning_opt error_logging_opt
        { yyNode($$);  /* NewDeleteStatement(nil, nil, $5, #DELETE, 0, 0, $3, $2, nil, $4, $6) */ }
    | KW_DELETE KW_FROM the_clause t_alias where_opt returning_opt error_logging_opt
        { yyNode($$);  /* NewDeleteStatement(nil, nil, $6, #DELETE, #FROM, 0, $4, nil, $3, $5, $7) */ }
    | KW_DELETE the_clause t_alias where_opt returning_opt error_logging_opt
        { yyNode($$);  /* NewDeleteStatement(nil, nil, $5, #DELETE, 0, 0, $3, nil, $2, $4, $6) */ }
    | KW_DELETE KW_FROM KW_ONLY '(' table_range ')' t_alias where_opt returning_opt error_logging_opt
        { yyNode($$);  /* NewDeleteStatement("(", ")", $9, #DELETE, #FROM, #ONLY, $7, $5, nil, $8, $10) */ }
    | KW_DELETE KW_ONLY '(' table_range ')' t_alias where_opt returning_opt error_logging_opt
        { yyNode($$);  /* NewDeleteStatement("(", ")", $8, #DELETE, 0, #ONLY, $6, $4, nil, $7, $9) */ }
    ;

the_clause
    : KW_THE query_expr
        { yyNode($$);  /* NewTheClause(nil, $2, nil, #THE) */ }
    ;

returning_opt
    : %empty
        { yyNode($$);  /* NewReturningOpt(1, nil, nil, 0, 0, 0, 0) */ }
    | KW_RETURNING expr_s into_list
        { yyNode($$);  /* NewReturningOpt(0, $2, $3, #RETURNING, 0, 0, 0) */ }
    | KW_RETURNING expr_s KW_BULK KW_COLLECT into_list
        { yyNode($$);  /* NewReturningOpt(0, $2, $5, #RETURNING, #BULK, #COLLECT, 0) */ }
    | KW_RETURN expr_s into_list
        { yyNode($$);  /* NewReturningOpt(0, $2, $3, 0, 0, 0, #RETURN) */ }
    | KW_RETURN expr_s KW_BULK KW_COLLECT into_list
        { yyNode($$);  /* NewReturningOpt(0, $2, $5, 0, #BULK, #COLLECT, #RETURN) */ }
    ;

fetch_statement
    : KW_FETCH compound_name into_list2
        { yyNode($$);  /* NewFetchStatement(nil, $2, nil, $3, #FETCH, 0) */ }
    | KW_FETCH compound_name bulk_collect_into KW_LIMIT expression
        { yyNode($$);  /* NewFetchStatement($3, $2, $5, nil, #FETCH, #LIMIT) */ }
    ;

lock_table_statement
    : KW_LOCK KW_TABLE table_range KW_IN lock_mode KW_MODE nowait_opt
        { yyNode($$);  /* NewLockTableStatement($5, $7, #IN, #LOCK, #MODE, #TABLE, $3) */ }
    | KW_LOCK KW_TABLE table_range KW_IN lock_mode KW_MODE
        { yyNode($$);  /* NewLockTableStatement($5, nil, #IN, #LOCK, #MODE, #TABLE, $3) */ }
    ;

lock_mode
    : KW_ROW KW_SHARE
        { yyNode($$);  /* NewLockMode(0, #ROW, #SHARE, 0, 1) */ }
    | KW_ROW KW_EXCLUSIVE
        { yyNode($$);  /* NewLockMode(#EXCLUSIVE, #ROW, 0, 0, 2) */ }
    | KW_SHARE KW_UPDATE
        { yyNode($$);  /* NewLockMode(0, 0, #SHARE, #UPDATE, 3) */ }
    | KW_SHARE
        { yyNode($$);  /* NewLockMode(0, 0, #SHARE, 0, 4) */ }
    | KW_SHARE KW_ROW KW_EXCLUSIVE
        { yyNode($$);  /* NewLockMode(#EXCLUSIVE, #ROW, #SHARE, 0, 5) */ }
    | KW_EXCLUSIVE
        { yyNode($$);  /* NewLockMode(#EXCLUSIVE, 0, 0, 0, 6) */ }
    ;

open_statement
    : KW_OPEN name
        { yyNode($$);  /* NewOpenStatement($2, #OPEN, nil, nil) */ }
    | KW_OPEN simple_name '.' name
        { yyNode($$);  /* NewOpenStatement($4, #OPEN, $2, ".") */ }
    ;

open_for_statement
    : KW_OPEN simple_name KW_FOR expression KW_USING value_s
        { yyNode($$);  /* NewOpenForStatement(#FOR, #OPEN, nil, $2, nil, nil, #USING, $6, $4) */ }
    | KW_OPEN simple_name KW_FOR expression
        { yyNode($$);  /* NewOpenForStatement(#FOR, #OPEN, nil, $2, nil, nil, 0, nil, $4) */ }
    ;

rollback_statement
    : KW_ROLLBACK work_opt savepoint_opt
        { yyNode($$);  /* NewRollbackStatement(#ROLLBACK, $3, $2) */ }
    ;

work_opt
    : %empty
        { yyNode($$);  /* NewWorkOpt(1, 0) */ }
    | KW_WORK
        { yyNode($$);  /* NewWorkOpt(0, #WORK) */ }
    ;

savepoint_opt
    : %empty
        { yyNode($$);  /* NewSavepointOpt(1, 0, nil, nil) */ }
    | KW_TO savepoint_statement
        { yyNode($$);  /* NewSavepointOpt(0, #TO, $2, nil) */ }
    | KW_TO simple_name
        { yyNode($$);  /* NewSavepointOpt(0, #TO, nil, $2) */ }
    ;

savepoint_statement
    : KW_SAVEPOINT simple_name
        { yyNode($$);  /* NewSavepointStatement(#SAVEPOINT, $2) */ }
    ;

set_transaction_statement
    : KW_SET KW_TRANSACTION KW_READ KW_ONLY name_string_opt
        { yyNode($$);  /* NewSetTransactionStatement(nil, 0, 0, #ONLY, #READ, 0, 0, #SET, #TRANSACTION, 0, 0, nil, $5) */ }
    | KW_SET KW_TRANSACTION KW_READ KW_WRITE name_string_opt
        { yyNode($$);  /* NewSetTransactionStatement(nil, 0, 0, 0, #READ, 0, 0, #SET, #TRANSACTION, 0, #WRITE, nil, $5) */ }
    | KW_SET KW_TRANSACTION KW_ISOLATION KW_LEVEL isol_level name_string_opt
        { yyNode($$);  /* NewSetTransactionStatement($5, #ISOLATION, #LEVEL, 0, 0, 0, 0, #SET, #TRANSACTION, 0, 0, nil, $6) */ }
    | KW_SET KW_TRANSACTION KW_USE KW_ROLLBACK KW_SEGMENT simple_name name_string_opt
        { yyNode($$);  /* NewSetTransactionStatement(nil, 0, 0, 0, 0, #ROLLBACK, #SEGMENT, #SET, #TRANSACTION, #USE, 0, $6, $7) */ }
    | KW_SET KW_TRANSACTION name_string_opt
        { yyNode($$);  /* NewSetTransactionStatement(nil, 0, 0, 0, 0, 0, 0, #SET, #TRANSACTION, 0, 0, nil, $3) */ }
    ;

isol_level
    : KW_SERIALIZABLE
        { yyNode($$);  /* NewIsolLevel(0, 0, #SERIALIZABLE) */ }
    | KW_READ KW_COMMITTED
        { yyNode($$);  /* NewIsolLevel(#COMMITTED, #READ, 0) */ }
    ;

name_string_opt
    : KW_NAME SQ_STRING
        { yyNode($$);  /* NewNameStringOpt($2.text, 0, #NAME) */ }
    | KW_NAME CHARACTER_LITERAL
        { yyNode($$);  /* NewNameStringOpt($2.text, 0, #NAME) */ }
    | %empty
        { yyNode($$);  /* NewNameStringOpt(nil, 1, 0) */ }
    ;

query_expr
    : query_spec
        { yyNode($$);  /* NewQueryExpr(nil, nil, nil, $1, 0, 0, 0, 0, nil, nil, nil, nil) */ }
    | query_expr KW_UNION query_expr
        { yyNode($$);  /* NewQueryExpr(nil, nil, $1, nil, 0, 0, 0, #UNION, $3, nil, nil, nil) */ }
    | query_expr KW_UNION KW_ALL query_expr
        { yyNode($$);  /* NewQueryExpr(nil, nil, $1, nil, #ALL, 0, 0, #UNION, $4, nil, nil, nil) */ }
    | query_expr KW_INTERSECT query_expr
        { yyNode($$);  /* NewQueryExpr(nil, nil, $1, nil, 0, #INTERSECT, 0, 0, $3, nil, nil, nil) */ }
    | query_expr KW_MINUS query_expr
        { yyNode($$);  /* NewQueryExpr(nil, nil, $1, nil, 0, 0, #MINUS, 0, $3, nil, nil, nil) */ }
    | '(' query_expr ')'
        { yyNode($$);  /* NewQueryExpr("(", ")", $2, nil, 0, 0, 0, 0, nil, nil, nil, nil) */ }
    | query_expr KW_UNION query_expr order_by_clause
        { yyNode($$);  /* NewQueryExpr(nil, nil, $1, nil, 0, 0, 0, #UNION, $3, $4, nil, nil) */ }
    | query_expr KW_UNION KW_ALL query_expr order_by_clause
        { yyNode($$);  /* NewQueryExpr(nil, nil, $1, nil, #ALL, 0, 0, #UNION, $4, $5, nil, nil) */ }
    | query_expr KW_INTERSECT query_expr order_by_clause
        { yyNode($$);  /* NewQueryExpr(nil, nil, $1, nil, 0, #INTERSECT, 0, 0, $3, $4, nil, nil) */ }
    | query_expr KW_MINUS query_expr order_by_clause
        { yyNode($$);  /* NewQueryExpr(nil, nil, $1, nil, 0, 0, #MINUS, 0, $3, $4, nil, nil) */ }
    | '(' query_expr ')' order_by_clause
        { yyNode($$);  /* NewQueryExpr("(", ")", $2, nil, 0, 0, 0, 0, nil, $4, nil, nil) */ }
    | '(' query_expr ')' pivot_clause
        { yyNode($$);  /* NewQueryExpr("(", ")", $2, nil, 0, 0, 0, 0, nil, nil, $4, nil) */ }
    | '(' query_expr ')' unpivot_clause
        { yyNode($$);  /* NewQueryExpr("(", ")", $2, nil, 0, 0, 0, 0, nil, nil, nil, $4) */ }
    ;

query_spec
    : with_clause KW_SELECT distinct_opt selection table_expr
        { yyNode($$);  /* NewQuerySpec($3, $1, #SELECT, $4, $5, 0, 0, nil, false) */ }
    | with_clause '(' KW_SELECT distinct_opt selection table_expr ')'
        { yyNode($$);  /* NewQuerySpec($4, $1, #SELECT, $5, $6, 0, 0, nil, true) */ }
    | KW_SELECT distinct_opt selection table_expr
        { yyNode($$);  /* NewQuerySpec($2, nil, #SELECT, $3, $4, 0, 0, nil, false) */ }
    | KW_SELECT distinct_opt selection KW_BULK KW_COLLECT into_list table_expr
        { yyNode($$);  /* NewQuerySpec($2, nil, #SELECT, $3, $7, #BULK, #COLLECT, $6, false) */ }
    | KW_SELECT distinct_opt selection into_list table_expr
        { yyNode($$);  /* NewQuerySpec($2, nil, #SELECT, $3, $5, 0, 0, $4, false) */ }
    ;

with_clause
    : KW_WITH factoring_clause_list
        { yyNode($$);  /* NewWithClause($2, #WITH, nil) */ }
    | KW_WITH plsql_declarations_list factoring_clause_list
        { yyNode($$);  /* NewWithClause($3, #WITH, $2) */ }
    | KW_WITH plsql_declarations_list
        { yyNode($$);  /* NewWithClause(nil, #WITH, $2) */ }
    ;

plsql_declarations_list
    : subprog_body
        { $$.node = new Tplsql_declarations_list(this); yyAddChild($$, $1); }
    | plsql_declarations_list subprog_body
        { yyTakeNode($$, $1); yyAddChild($$, $2); }
    ;

factoring_clause_list
    : factoring_clause_item
        { yyNode($$);  /* AppendFactoringClauseList(nil, $1) */ }
    | factoring_clause_list ',' factoring_clause_item
        { yyNode($$);  /* AppendFactoringClauseList($1, $3) */ }
    ;

factoring_clause_item
    : simple_name KW_AS '(' query_expr ')' fact_search_clause fact_cycle_clause
        { yyNode($$);  /* NewFactoringClauseItem("(", ")", $4, #AS, $1, nil, nil, nil, $6, $7) */ }
    | simple_name '(' simple_name_list ')' KW_AS '(' query_expr ')' fact_search_clause fact_cycle_clause
        { yyNode($$);  /* NewFactoringClauseItem("(", ")", $7, #AS, $1, "(", ")", $3, $9, $10) */ }
    ;

fact_search_clause
    : %empty
        { yyNode($$);  /* NewFactSearchClause(true, 0, 0, nil, nil) */ }
    | KW_SEARCH KW_DEPTH KW_FIRST KW_BY fact_search_aliases KW_SET simple_name
        { yyNode($$);  /* NewFactSearchClause(false, #DEPTH, 0, $5, $7) */ }
    | KW_SEARCH KW_BREADTH KW_FIRST KW_BY fact_search_aliases KW_SET simple_name
        { yyNode($$);  /* NewFactSearchClause(false, 0, #BREADTH, $5, $7) */ }
    ;

fact_search_aliases
    : fact_search_alias
        { yyNode($$);  /* AppendFactSearchAliases(nil, $1) */ }
    | fact_search_aliases ',' fact_search_alias
        { yyNode($$);  /* AppendFactSearchAliases($1, $3) */ }
    ;

fact_search_alias
    : simple_name
        { yyNode($$);  /* NewFactSearchAlias($1, 0, 0, nil) */ }
    | simple_name nulls_opt
        { yyNode($$);  /* NewFactSearchAlias($1, 0, 0, $2) */ }
    | simple_name KW_ASC nulls_opt
        { yyNode($$);  /* NewFactSearchAlias($1, #ASC, 0, $3) */ }
    | simple_name KW_DESC nulls_opt
        { yyNode($$);  /* NewFactSearchAlias($1, 0, #DESC, $3) */ }
    ;

fact_cycle_clause
    : %empty
        { yyNode($$);  /* NewFactCycleClause(true, nil, nil, nil, nil) */ }
    | KW_CYCLE simple_name_list KW_SET simple_name KW_TO CHARACTER_LITERAL KW_DEFAULT CHARACTER_LITERAL
        { yyNode($$);  /* NewFactCycleClause(false, $2, $4, $6.text, $8.text) */ }
    ;

distinct_opt
    : %empty
        { yyNode($$);  /* NewDistinctOpt(parser, true, 0, 0, 0) */ }
    | KW_DISTINCT
        { yyNode($$);  /* NewDistinctOpt(parser, false, 0, #DISTINCT, 0) */ }
    | KW_ALL
        { yyNode($$);  /* NewDistinctOpt(parser, false, #ALL, 0, 0) */ }
    | KW_UNIQUE
        { yyNode($$);  /* NewDistinctOpt(parser, false, 0, 0, #UNIQUE) */ }
    ;

select_statement_2
    : select_statement
        { yyNode($$);  /* NewSelectStatement2(nil, 0, 0, 0, 0, $1) */ }
    | select_statement KW_UNION query_expr
        { yyNode($$);  /* NewSelectStatement2($3, 0, 0, 0, #UNION, $1) */ }
    | select_statement KW_UNION KW_ALL query_expr
        { yyNode($$);  /* NewSelectStatement2($4, #ALL, 0, 0, #UNION, $1) */ }
    | select_statement KW_INTERSECT query_expr
        { yyNode($$);  /* NewSelectStatement2($3, 0, #INTERSECT, 0, 0, $1) */ }
    | select_statement KW_MINUS query_expr
        { yyNode($$);  /* NewSelectStatement2($3, 0, 0, #MINUS, 0, $1) */ }
    ;

select_statement
    : with_clause KW_SELECT distinct_opt selection into_list table_expr
        { yyNode($$);  /* NewSelectStatement($3, $5, #SELECT, $4, $6, $1, 0, 0) */ }
    | KW_SELECT distinct_opt selection into_list table_expr
        { yyNode($$);  /* NewSelectStatement($2, $4, #SELECT, $3, $5, nil, 0, 0) */ }
    | with_clause KW_SELECT distinct_opt selection KW_BULK KW_COLLECT into_list table_expr
        { yyNode($$); yyIntoCheck($$, $1, true);  /* NewSelectStatement($3, $7, #SELECT, $4, $8, $1, #BULK, #COLLECT) */ }
    | KW_SELECT distinct_opt selection KW_BULK KW_COLLECT into_list table_expr
        { yyNode($$);  /* NewSelectStatement($2, $6, #SELECT, $3, $7, nil, #BULK, #COLLECT) */ }
    | with_clause KW_SELECT distinct_opt selection table_expr
        { yyNode($$); yyIntoCheck($$, $1, false);  /* NewSelectStatement($3, nil, #SELECT, $4, $5, $1, 0, 0) */ }
    ;

selection
    : select_list
        { yyNode($$);  /* NewSelection(nil, $1) */ }
    | '*'
        { yyNode($$);  /* NewSelection("*", nil) */ }
    ;

select_list
    : select_item
        { yyNode($$);  /* AppendSelectList(nil, $1) */ }
    | select_list ',' select_item
        { yyNode($$);  /* AppendSelectList($1, $3) */ }
    ;

select_item
    : expr c_alias
        { yyNode($$);  /* NewSelectItem($1, $2, 0) */ }
    | expr KW_AS
        { yyNode($$);  /* NewSelectItem($1, nil, #AS) */ }
    | expr KW_BULK KW_COLLECT
        { yyPushBackBulkCollect(); yyNode($$);  /* NewSelectItem($1, nil, 0) */ }
    ;

table_expr
    : from where start_connect_group_by model_clause_opt order_update_opt
        { yyNode($$);  /* NewTableExpr($1, $5, $3, $2, $4) */ }
    | from where model_clause_opt order_update_opt
        { yyNode($$);  /* NewTableExpr($1, $4, nil, $2, $3) */ }
    | from start_connect_group_by model_clause_opt order_update_opt
        { yyNode($$);  /* NewTableExpr($1, $4, $2, nil, $3) */ }
    | from model_clause_opt order_update_opt
        { yyNode($$);  /* NewTableExpr($1, $3, nil, nil, $2) */ }
    ;

from
    : KW_FROM table_range_s
        { yyNode($$);  /* NewFrom(#FROM, $2) */ }
    ;

table_range_s
    : sel_table_range
        { yyNode($$);  /* AppendTableRangeS(nil, $1) */ }
    | table_range_s ',' sel_table_range
        { yyNode($$);  /* AppendTableRangeS($1, $3) */ }
    ;

sel_table_range
    : table_range t_alias
        { yyNode($$);  /* NewSelTableRange(nil, nil, nil, $2, $1, 0, nil, 0, nil, nil, nil, nil, trcoUndefined) */ }
    /* added: JSON_TABLE(doc, '$.a[*]' COLUMNS (...)) with NESTED PATH columns, in a FROM
       list only (after INSERT INTO a name and "(" open the column list) */
    | json_table t_alias
        { yyNode($$);  /* NewSelTableRange(nil, nil, nil, $2, NewTableRange(12; fjson_table $1), 0, nil, 0, nil, nil, nil, nil, trcoUndefined) */ }
    | table_range t_alias OUTJOIN
        { yyNode($$);  /* NewSelTableRange(nil, nil, nil, $2, $1, 0, nil, #'(+)', nil, nil, nil, nil, trcoUndefined) */ }
    | '(' table_range ')' t_alias
        { yyNode($$);  /* NewSelTableRange("(", ")", nil, $4, $2, 0, nil, 0, nil, nil, nil, nil, trcoUndefined) */ }
    | table_range pivot_clause t_alias
        { yyNode($$);  /* NewSelTableRange(nil, nil, nil, $3, $1, 0, nil, 0, nil, $2, nil, nil, trcoPivotBeforeAlias) */ }
    | table_range unpivot_clause t_alias
        { yyNode($$);  /* NewSelTableRange(nil, nil, nil, $3, $1, 0, nil, 0, nil, nil, $2, nil, trcoPivotBeforeAlias) */ }
    | table_range t_alias pivot_clause
        { yyNode($$);  /* NewSelTableRange(nil, nil, nil, $2, $1, 0, nil, 0, nil, $3, nil, nil, trcoPivotAfterAlias) */ }
    | table_range t_alias unpivot_clause
        { yyNode($$);  /* NewSelTableRange(nil, nil, nil, $2, $1, 0, nil, 0, nil, nil, $3, nil, trcoPivotAfterAlias) */ }
    | table_range row_pattern_clause t_alias
        { yyNode($$);  /* NewSelTableRange(nil, nil, nil, $3, $1, 0, nil, 0, nil, nil, nil, $2, trcoUndefined) */ }
    | table_range flashback_query_clause t_alias
        { yyNode($$);  /* NewSelTableRange(nil, nil, nil, $3, $1, 0, $2, 0, nil, nil, nil, nil, trcoUndefined) */ }
    | KW_ONLY table_range t_alias
        { yyNode($$);  /* NewSelTableRange(nil, nil, nil, $3, $2, #ONLY, nil, 0, nil, nil, nil, nil, trcoUndefined) */ }
    | KW_ONLY table_range flashback_query_clause t_alias
        { yyNode($$);  /* NewSelTableRange(nil, nil, nil, $4, $2, #ONLY, $3, 0, nil, nil, nil, nil, trcoUndefined) */ }
    | KW_ONLY '(' table_range ')' t_alias
        { yyNode($$);  /* NewSelTableRange("(", ")", nil, $5, $3, #ONLY, nil, 0, nil, nil, nil, nil, trcoUndefined) */ }
    | KW_ONLY '(' table_range ')' flashback_query_clause t_alias
        { yyNode($$);  /* NewSelTableRange("(", ")", nil, $6, $3, #ONLY, $5, 0, nil, nil, nil, nil, trcoUndefined) */ }
    | joined_table
        { yyNode($$);  /* NewSelTableRange(nil, nil, $1, nil, nil, 0, nil, 0, nil, nil, nil, nil, trcoUndefined) */ }
    | joined_table pivot_clause
        { yyNode($$);  /* NewSelTableRange(nil, nil, $1, nil, nil, 0, nil, 0, nil, $2, nil, nil, trcoPivotBeforeAlias) */ }
    | joined_table unpivot_clause
        { yyNode($$);  /* NewSelTableRange(nil, nil, $1, nil, nil, 0, nil, 0, nil, nil, $2, nil, trcoUndefined) */ }
    | '(' joined_table ')' t_alias
        { yyNode($$);  /* NewSelTableRange("(", ")", $2, $4, nil, 0, nil, 0, nil, nil, nil, nil, trcoUndefined) */ }
    | '(' joined_table ')' pivot_clause t_alias
        { yyNode($$);  /* NewSelTableRange("(", ")", $2, $5, nil, 0, nil, 0, nil, $4, nil, nil, trcoPivotBeforeAlias) */ }
    | '(' joined_table ')' unpivot_clause t_alias
        { yyNode($$);  /* NewSelTableRange("(", ")", $2, $5, nil, 0, nil, 0, nil, nil, $4, nil, trcoUndefined) */ }
    | xmlTABLE_func t_alias
        { yyNode($$);  /* NewSelTableRange(nil, nil, nil, $2, nil, 0, nil, 0, $1, nil, nil, nil, trcoUndefined) */ }
    | xmlTABLE_func OUTJOIN t_alias
        { yyNode($$);  /* NewSelTableRange(nil, nil, nil, $3, nil, 0, nil, #'(+)', $1, nil, nil, nil, trcoUndefined) */ }
    ;

pivot_clause
    : KW_PIVOT '(' pivot_aggr_funcs_s pivot_for_clause pivot_in_clause ')'
        { yyNode($$);  /* NewPivotClause(#PIVOT, 0, "(", ")", $3, $4, $5) */ }
    | KW_PIVOT KW_XML '(' pivot_aggr_funcs_s pivot_for_clause pivot_in_clause ')'
        { yyNode($$);  /* NewPivotClause(#PIVOT, #XML, "(", ")", $4, $5, $6) */ }
    ;

pivot_aggr_funcs_s
    : pivot_aggr_func
        { yyNode($$);  /* AppendPivotAggrFuncsS(nil, $1) */ }
    | pivot_aggr_funcs_s ',' pivot_aggr_func
        { yyNode($$);  /* AppendPivotAggrFuncsS($1, $3) */ }
    ;

pivot_aggr_func
    : sql_func_ref c_alias
        { yyNode($$);  /* NewPivotAggrFunc($1, $2) */ }
    ;

pivot_for_clause
    : KW_FOR compound_name
        { yyNode($$);  /* NewPivotForClause(#FOR, $2, nil, nil, nil) */ }
    | KW_FOR '(' c_name_list ')'
        { yyNode($$);  /* NewPivotForClause(#FOR, nil, "(", ")", $3) */ }
    ;

pivot_in_clause
    : KW_IN '(' pivot_in_clause_any_s ')'
        { yyNode($$);  /* NewPivotInClause(#IN, "(", ")", $3, nil, nil) */ }
    | KW_IN '(' subquery ')'
        { yyNode($$);  /* NewPivotInClause(#IN, "(", ")", nil, $3, nil) */ }
    | KW_IN '(' pivot_in_clause_element_s ')'
        { yyNode($$);  /* NewPivotInClause(#IN, "(", ")", nil, nil, $3) */ }
    ;

pivot_in_clause_any_s
    : pivot_in_clause_any
        { yyNode($$);  /* AppendPivotInClauseAnyS(nil, $1) */ }
    | pivot_in_clause_any_s ',' pivot_in_clause_any
        { yyNode($$);  /* AppendPivotInClauseAnyS($1, $3) */ }
    ;

pivot_in_clause_any
    : KW_ANY
        { yyNode($$);  /* NewPivotInClauseAny(#ANY) */ }
    ;

pivot_in_clause_element_s
    : pivot_in_clause_element
        { yyNode($$);  /* AppendPivotInClauseElementS(nil, $1) */ }
    | pivot_in_clause_element_s ',' pivot_in_clause_element
        { yyNode($$);  /* AppendPivotInClauseElementS($1, $3) */ }
    ;

pivot_in_clause_element
    : expr_x c_alias
        { yyNode($$);  /* NewPivotInClauseElement($1, $2) */ }
    ;

unpivot_clause
    : KW_UNPIVOT KW_EXCLUDE KW_NULLS '(' unpivot_columns pivot_for_clause unpivot_in_clause ')'
        { yyNode($$);  /* NewUnpivotClause(#UNPIVOT, 0, #EXCLUDE, #NULLS, "(", ")", $5, $6, $7) */ }
    | KW_UNPIVOT KW_INCLUDE KW_NULLS '(' unpivot_columns pivot_for_clause unpivot_in_clause ')'
        { yyNode($$);  /* NewUnpivotClause(#UNPIVOT, #INCLUDE, 0, #NULLS, "(", ")", $5, $6, $7) */ }
    | KW_UNPIVOT '(' unpivot_columns pivot_for_clause unpivot_in_clause ')'
        { yyNode($$);  /* NewUnpivotClause(#UNPIVOT, 0, 0, 0, "(", ")", $3, $4, $5) */ }
    ;

unpivot_columns
    : compound_name
        { yyNode($$);  /* NewUnpivotColumns($1, nil, nil, nil) */ }
    | '(' c_name_list ')'
        { yyNode($$);  /* NewUnpivotColumns(nil, "(", ")", $2) */ }
    ;

unpivot_in_clause
    : KW_IN '(' unpivot_in_clause_element_s ')'
        { yyNode($$);  /* NewUnpivotInClause(#IN, "(", ")", $3) */ }
    ;

unpivot_in_clause_element_s
    : unpivot_in_clause_element
        { yyNode($$);  /* AppendUnpivotInClauseElementS(nil, $1) */ }
    | unpivot_in_clause_element_s ',' unpivot_in_clause_element
        { yyNode($$);  /* AppendUnpivotInClauseElementS($1, $3) */ }
    ;

unpivot_in_clause_element
    : unpivot_columns KW_AS unpivot_map_literals
        { yyNode($$);  /* NewUnpivotInClauseElement($1, #AS, $3) */ }
    | unpivot_columns
        { yyNode($$);  /* NewUnpivotInClauseElement($1, 0, nil) */ }
    ;

unpivot_map_literals
    : expr_x
        { yyNode($$);  /* NewUnpivotMapLiterals(nil, nil, nil, nil, $1) */ }
    | literal
        { yyNode($$);  /* NewUnpivotMapLiterals($1, nil, nil, nil, nil) */ }
    | '(' literals_list ')'
        { yyNode($$);  /* NewUnpivotMapLiterals(nil, "(", ")", $2, nil) */ }
    ;

literals_list
    : literal
        { yyNode($$);  /* AppendLiteralsList(nil, $1) */ }
    | literals_list ',' literal
        { yyNode($$);  /* AppendLiteralsList($1, $3) */ }
    ;

row_pattern_clause
    : KW_MATCH_RECOGNIZE '(' row_pattern_partition_by_opt order_by_opt row_pattern_measures_opt row_pattern_rows_per_match_opt row_pattern_skip_to_opt KW_PATTERN '(' row_pattern ')' row_pattern_subset_clause_opt KW_DEFINE row_pattern_definition_list ')'
        { yyNode($$);  /* NewRowPatternClause($3, $4, $5, $6, $7, $10, $12, $14) */ }
    ;

row_pattern_partition_by_opt
    : %empty
        { yyNode($$);  /* NewRowPatternPartitionByOpt(nil) */ }
    | query_partition_clause
        { yyNode($$);  /* NewRowPatternPartitionByOpt($1) */ }
    ;

order_by_opt
    : %empty
        { yyNode($$);  /* NewOrderByOpt(nil) */ }
    | order_by_clause
        { yyNode($$);  /* NewOrderByOpt($1) */ }
    ;

row_pattern_measures_opt
    : %empty
        { yyNode($$);  /* NewRowPatternMeasuresOpt(nil) */ }
    | KW_MEASURES row_pattern_measures_columns
        { yyNode($$);  /* NewRowPatternMeasuresOpt($2) */ }
    ;

row_pattern_measures_columns
    : row_pattern_measures_column
        { yyNode($$);  /* AppendRowPatternMeasuresColumns(nil, $1) */ }
    | row_pattern_measures_columns ',' row_pattern_measures_column
        { yyNode($$);  /* AppendRowPatternMeasuresColumns($1, $3) */ }
    ;

row_pattern_measures_column
    : expr KW_AS IDENTIFIER
        { yyNode($$);  /* NewRowPatternMeasuresColumn($1, #AS, $3.text) */ }
    | expr IDENTIFIER
        { yyNode($$);  /* NewRowPatternMeasuresColumn($1, 0, $2.text) */ }
    ;

row_pattern_rows_per_match_opt
    : %empty
        { yyNode($$);  /* NewRowPatternRowsPerMatchOpt(0) */ }
    | KW_ONE KW_ROW KW_PER KW_MATCH
        { yyNode($$);  /* NewRowPatternRowsPerMatchOpt(#ONE) */ }
    | KW_ALL KW_ROWS KW_PER KW_MATCH
        { yyNode($$);  /* NewRowPatternRowsPerMatchOpt(#ALL) */ }
    ;

row_pattern_skip_to_opt
    : %empty
        { yyNode($$);  /* NewRowPatternSkipToOpt(0, nil) */ }
    | KW_AFTER KW_MATCH KW_SKIP KW_TO KW_NEXT KW_ROW
        { yyNode($$);  /* NewRowPatternSkipToOpt(#NEXT, nil) */ }
    | KW_AFTER KW_MATCH KW_SKIP KW_PAST KW_LAST KW_ROW
        { yyNode($$);  /* NewRowPatternSkipToOpt(#LAST, nil) */ }
    | KW_AFTER KW_MATCH KW_SKIP KW_TO KW_FIRST simple_name
        { yyNode($$);  /* NewRowPatternSkipToOpt(#FIRST, $6) */ }
    | KW_AFTER KW_MATCH KW_SKIP KW_TO KW_LAST simple_name
        { yyNode($$);  /* NewRowPatternSkipToOpt(#LAST, $6) */ }
    ;

row_pattern
    : row_pattern_term
        { yyNode($$);  /* AppendRowPattern(nil, $1) */ }
    | row_pattern '|' row_pattern_term
        { yyNode($$);  /* AppendRowPattern($1, $3) */ }
    ;

row_pattern_term
    : row_pattern_factor
        { yyNode($$);  /* AppendRowPatternTerm(nil, $1) */ }
    | row_pattern_term row_pattern_factor
        { yyNode($$);  /* AppendRowPatternTerm($1, $2) */ }
    ;

row_pattern_factor
    : row_pattern_primary
        { yyNode($$);  /* NewRowPatternFactor($1, nil) */ }
    | row_pattern_primary row_pattern_quantifier
        { yyNode($$);  /* NewRowPatternFactor($1, $2) */ }
    ;

row_pattern_primary
    : simple_name
        { yyNode($$);  /* NewRowPatternPrimary(nil, nil, nil, $1, nil, nil) */ }
    | '$'
        { yyNode($$);  /* NewRowPatternPrimary("$", nil, nil, nil, nil, nil) */ }
    | '^'
        { yyNode($$);  /* NewRowPatternPrimary("^", nil, nil, nil, nil, nil) */ }
    | '(' ')'
        { yyNode($$);  /* NewRowPatternPrimary(nil, "(", ")", nil, nil, nil) */ }
    | '(' row_pattern ')'
        { yyNode($$);  /* NewRowPatternPrimary(nil, "(", ")", nil, $2, nil) */ }
    | '{' '-' row_pattern '-' '}'
        { yyNode($$);  /* NewRowPatternPrimary(nil, "{-", "-}", nil, $3, nil) */ }
    | row_pattern_permute
        { yyNode($$);  /* NewRowPatternPrimary(nil, nil, nil, nil, nil, $1) */ }
    ;

row_pattern_permute
    : KW_PERMUTE '(' row_pattern_comma_list ')'
        { yyNode($$);  /* NewRowPatternPermute($3) */ }
    ;

row_pattern_comma_list
    : row_pattern
        { yyNode($$);  /* AppendRowPatternCommaList(nil, $1) */ }
    | row_pattern_comma_list ',' row_pattern
        { yyNode($$);  /* AppendRowPatternCommaList($1, $3) */ }
    ;

row_pattern_quantifier
    : '*'
        { yyNode($$);  /* NewRowPatternQuantifier("*", nil, nil, nil, nil, nil, nil, nil) */ }
    | '*' '?'
        { yyNode($$);  /* NewRowPatternQuantifier("*", nil, nil, nil, nil, nil, "?", nil) */ }
    | '+'
        { yyNode($$);  /* NewRowPatternQuantifier("+", nil, nil, nil, nil, nil, nil, nil) */ }
    | '+' '?'
        { yyNode($$);  /* NewRowPatternQuantifier("+", nil, nil, nil, nil, nil, "?", nil) */ }
    | '?'
        { yyNode($$);  /* NewRowPatternQuantifier("?", nil, nil, nil, nil, nil, nil, nil) */ }
    | '?' '?'
        { yyNode($$);  /* NewRowPatternQuantifier("?", nil, nil, nil, nil, nil, "?", nil) */ }
    | '{' NUMERIC_LITERAL '}'
        { yyNode($$);  /* NewRowPatternQuantifier(nil, "{", $2.text, nil, nil, "}", nil, nil) */ }
    | '{' NUMERIC_LITERAL '}' '?'
        { yyNode($$);  /* NewRowPatternQuantifier(nil, "{", $2.text, nil, nil, "}", "?", nil) */ }
    | '{' NUMERIC_LITERAL ',' NUMERIC_LITERAL '}'
        { yyNode($$);  /* NewRowPatternQuantifier(nil, "{", $2.text, ",", $4.text, "}", nil, nil) */ }
    | '{' NUMERIC_LITERAL ',' NUMERIC_LITERAL '}' '?'
        { yyNode($$);  /* NewRowPatternQuantifier(nil, "{", $2.text, ",", $4.text, "}", "?", nil) */ }
    | '{' ',' NUMERIC_LITERAL '}'
        { yyNode($$);  /* NewRowPatternQuantifier(nil, "{", nil, ",", $3.text, "}", nil, nil) */ }
    | '{' ',' NUMERIC_LITERAL '}' '?'
        { yyNode($$);  /* NewRowPatternQuantifier(nil, "{", nil, ",", $3.text, "}", "?", nil) */ }
    | '{' NUMERIC_LITERAL ',' '}'
        { yyNode($$);  /* NewRowPatternQuantifier(nil, "{", $2.text, ",", nil, "}", nil, nil) */ }
    | '{' NUMERIC_LITERAL ',' '}' '?'
        { yyNode($$);  /* NewRowPatternQuantifier(nil, "{", $2.text, ",", nil, "}", "?", nil) */ }
    | '{' '-' row_pattern '-' '}'
        { yyNode($$);  /* NewRowPatternQuantifier(nil, "{-", nil, nil, nil, "-}", nil, $3) */ }
    ;

row_pattern_subset_clause_opt
    : %empty
        { yyNode($$);  /* NewRowPatternSubsetClauseOpt(nil) */ }
    | KW_SUBSET row_pattern_subset_items
        { yyNode($$);  /* NewRowPatternSubsetClauseOpt($2) */ }
    ;

row_pattern_subset_items
    : row_pattern_subset_item
        { yyNode($$);  /* AppendRowPatternSubsetItems(nil, $1) */ }
    | row_pattern_subset_items ',' row_pattern_subset_item
        { yyNode($$);  /* AppendRowPatternSubsetItems($1, $3) */ }
    ;

row_pattern_subset_item
    : simple_name '=' '(' simple_name_list ')'
        { yyNode($$);  /* NewRowPatternSubsetItem($1, $4) */ }
    ;

row_pattern_definition_list
    : row_pattern_definition
        { yyNode($$);  /* AppendRowPatternDefinitionList(nil, $1) */ }
    | row_pattern_definition_list ',' row_pattern_definition
        { yyNode($$);  /* AppendRowPatternDefinitionList($1, $3) */ }
    ;

row_pattern_definition
    : simple_name KW_AS condition
        { yyNode($$);  /* NewRowPatternDefinition($1, $3) */ }
    ;

model_clause_opt
    : %empty
        { yyNode($$);  /* NewModelClauseOpt(true, nil, nil, nil, nil) */ }
    | KW_MODEL model_cell_reference_options_opt model_return_rows_clause_opt reference_models_opt main_model
        { yyNode($$);  /* NewModelClauseOpt(false, $2, $3, $4, $5) */ }
    ;

model_cell_reference_options_opt
    : %empty
        { yyNode($$);  /* NewModelCellReferenceOptionsOpt(true, nil, nil) */ }
    | model_cell_reference_options_nav
        { yyNode($$);  /* NewModelCellReferenceOptionsOpt(false, $1, nil) */ }
    | model_cell_reference_options_unique
        { yyNode($$);  /* NewModelCellReferenceOptionsOpt(false, nil, $1) */ }
    | model_cell_reference_options_nav model_cell_reference_options_unique
        { yyNode($$);  /* NewModelCellReferenceOptionsOpt(false, $1, $2) */ }
    ;

model_cell_reference_options_nav
    : KW_IGNORE KW_NAV
        { yyNode($$);  /* NewModelCellReferenceOptionsNav(#IGNORE) */ }
    | KW_KEEP KW_NAV
        { yyNode($$);  /* NewModelCellReferenceOptionsNav(#KEEP) */ }
    ;

model_cell_reference_options_unique
    : KW_UNIQUE KW_DIMENSION
        { yyNode($$);  /* NewModelCellReferenceOptionsUnique(#DIMENSION) */ }
    | KW_UNIQUE KW_SINGLE KW_REFERENCE
        { yyNode($$);  /* NewModelCellReferenceOptionsUnique(#REFERENCE) */ }
    ;

model_return_rows_clause_opt
    : %empty
        { yyNode($$);  /* NewModelReturnRowsClauseOpt(0) */ }
    | KW_RETURN KW_ALL KW_ROWS
        { yyNode($$);  /* NewModelReturnRowsClauseOpt(#ALL) */ }
    | KW_RETURN KW_UPDATED KW_ROWS
        { yyNode($$);  /* NewModelReturnRowsClauseOpt(#UPDATED) */ }
    ;

reference_models_opt
    : %empty
        { yyNode($$);  /* NewReferenceModelsOpt(nil) */ }
    | reference_models
        { yyNode($$);  /* NewReferenceModelsOpt($1) */ }
    ;

reference_models
    : reference_model
        { yyNode($$);  /* AppendReferenceModels(nil, $1) */ }
    | reference_models reference_model
        { yyNode($$);  /* AppendReferenceModels($1, $2) */ }
    ;

reference_model
    : KW_REFERENCE simple_name KW_ON '(' query_expr ')' model_column_clauses model_cell_reference_options_opt
        { yyNode($$);  /* NewCommonModel(#REFERENCE, $2, $5, $7, $8, nil) */ }
    ;

main_model
    : KW_MAIN simple_name model_column_clauses model_cell_reference_options_opt model_rules_clause
        { yyNode($$);  /* NewCommonModel(#MAIN, $2, nil, $3, $4, $5) */ }
    | model_column_clauses model_cell_reference_options_opt model_rules_clause
        { yyNode($$);  /* NewCommonModel(#MAIN, nil, nil, $1, $2, $3) */ }
    ;

model_column_clauses
    : model_partition_by KW_DIMENSION KW_BY '(' value_expr_list ')' KW_MEASURES '(' value_expr_list ')'
        { yyNode($$);  /* NewModelColumnClauses($1, $5, $9) */ }
    | KW_DIMENSION KW_BY '(' value_expr_list ')' KW_MEASURES '(' value_expr_list ')'
        { yyNode($$);  /* NewModelColumnClauses(nil, $4, $8) */ }
    ;

model_partition_by
    : KW_PARTITION_BY '(' value_expr_list ')'
        { yyNode($$);  /* NewModelPartitionBy($3) */ }
    ;

model_rules_clause
    : KW_RULES model_rules_update_insert_opt model_rules_order_opt model_iterate_clause_opt '(' model_rules_assignment_list ')'
        { yyNode($$);  /* NewModelRulesClause(#RULES, $2, $3, $4, $6) */ }
    | '(' model_rules_assignment_list ')'
        { yyNode($$);  /* NewModelRulesClause(0, nil, nil, nil, $2) */ }
    ;

model_rules_update_insert_opt
    : %empty
        { yyNode($$);  /* NewModelRulesUpdateInsertOpt(0, 0) */ }
    | KW_UPDATE
        { yyNode($$);  /* NewModelRulesUpdateInsertOpt(#UPDATE, 0) */ }
    | KW_UPSERT
        { yyNode($$);  /* NewModelRulesUpdateInsertOpt(#UPSERT, 0) */ }
    | KW_UPSERT KW_ALL
        { yyNode($$);  /* NewModelRulesUpdateInsertOpt(#UPSERT, #ALL) */ }
    ;

model_rules_order_opt
    : %empty
        { yyNode($$);  /* NewModelRulesOrderOpt(0) */ }
    | KW_AUTOMATIC KW_ORDER
        { yyNode($$);  /* NewModelRulesOrderOpt(#AUTOMATIC) */ }
    | KW_SEQUENTIAL KW_ORDER
        { yyNode($$);  /* NewModelRulesOrderOpt(#SEQUENTIAL) */ }
    ;

model_iterate_clause_opt
    : %empty
        { yyNode($$);  /* NewModelIterateClauseOpt(nil, nil, false) */ }
    | KW_ITERATE '(' expr ')'
        { yyNode($$);  /* NewModelIterateClauseOpt($3, nil, false) */ }
    | KW_ITERATE '(' expr ')' KW_UNTIL '(' condition ')'
        { yyNode($$);  /* NewModelIterateClauseOpt($3, $7, true) */ }
    | KW_ITERATE '(' expr ')' KW_UNTIL condition
        { yyNode($$);  /* NewModelIterateClauseOpt($3, $6, false) */ }
    ;

model_rules_assignment_list
    : model_rules_assignment
        { yyNode($$);  /* AppendModelRulesAssignmentList(nil, $1) */ }
    | model_rules_assignment_list ',' model_rules_assignment
        { yyNode($$);  /* AppendModelRulesAssignmentList($1, $3) */ }
    ;

model_rules_assignment
    : model_rules_update_insert_opt model_cell_reference order_by_opt '=' expr
        { yyNode($$);  /* NewModelRulesAssignment($1, $2, $3, $5) */ }
    ;

model_cell_reference
    : compound_name '[' model_single_cell_references ']'
        { yyNode($$);  /* NewModelCellReference($1, nil, $3, nil) */ }
    | compound_name '[' model_multi_column_for_loop ']'
        { yyNode($$);  /* NewModelCellReference($1, nil, nil, $3) */ }
    | sql_func_ref '[' model_single_cell_references ']'
        { yyNode($$);  /* NewModelCellReference(nil, $1, $3, nil) */ }
    ;

model_single_cell_references
    : model_single_cell_reference
        { yyNode($$);  /* AppendModelSingleCellReferences(nil, $1) */ }
    | model_single_cell_references ',' model_single_cell_reference
        { yyNode($$);  /* AppendModelSingleCellReferences($1, $3) */ }
    ;

model_single_cell_reference
    : expr
        { yyNode($$);  /* NewModelSingleCellReference($1, nil, nil, false) */ }
    | condition
        { yyNode($$);  /* NewModelSingleCellReference(nil, $1, nil, false) */ }
    | model_single_column_for_loop
        { yyNode($$);  /* NewModelSingleCellReference(nil, nil, $1, false) */ }
    | KW_ANY
        { yyNode($$);  /* NewModelSingleCellReference(nil, nil, nil, true) */ }
    ;

model_single_column_for_loop
    : KW_FOR simple_name model_single_column_for_loop_in
        { yyNode($$);  /* NewModelSingleColumnForLoop($2, $3, nil) */ }
    | KW_FOR simple_name model_single_column_for_loop_from
        { yyNode($$);  /* NewModelSingleColumnForLoop($2, nil, $3) */ }
    ;

model_single_column_for_loop_in
    : KW_IN '(' expr_s ')'
        { yyNode($$);  /* NewModelSingleColumnForLoopIn($3, nil) */ }
    | KW_IN '(' query_expr ')'
        { yyNode($$);  /* NewModelSingleColumnForLoopIn(nil, $3) */ }
    ;

model_single_column_for_loop_from
    : KW_LIKE expr KW_FROM expr KW_TO expr KW_INCREMENT expr
        { yyNode($$);  /* NewModelSingleColumnForLoopFrom($2, $4, $6, #INCREMENT, $8) */ }
    | KW_LIKE expr KW_FROM expr KW_TO expr KW_DECREMENT expr
        { yyNode($$);  /* NewModelSingleColumnForLoopFrom($2, $4, $6, #DECREMENT, $8) */ }
    | KW_FROM expr KW_TO expr KW_INCREMENT expr
        { yyNode($$);  /* NewModelSingleColumnForLoopFrom(nil, $2, $4, #INCREMENT, $6) */ }
    | KW_FROM expr KW_TO expr KW_DECREMENT expr
        { yyNode($$);  /* NewModelSingleColumnForLoopFrom(nil, $2, $4, #DECREMENT, $6) */ }
    ;

model_multi_column_for_loop
    : KW_FOR '(' simple_name_list ')' KW_IN '(' query_expr ')'
        { yyNode($$);  /* NewModelMultiColumnForLoop($3, $7, nil, nil) */ }
    | KW_FOR '(' simple_name_list ')' KW_IN '(' expr_sp ')'
        { yyNode($$);  /* NewModelMultiColumnForLoop($3, nil, $7, nil) */ }
    | KW_FOR '(' simple_name_list ')' KW_IN '(' expr_sp ',' expr_ss ')'
        { yyNode($$);  /* NewModelMultiColumnForLoop($3, nil, $7, $9) */ }
    ;

flashback_query_clause
    : flashback_AS_OF_clause
        { yyNode($$);  /* NewFlashbackQueryClause(nil, nil, $1, 0, 0, 0, 0, 0) */ }
    | KW_VERSIONS KW_BETWEEN KW_TIMESTAMP expr flashback_AND_tail
        { yyNode($$);  /* NewFlashbackQueryClause($4, $5, nil, #BETWEEN, 0, 0, #TIMESTAMP, #VERSIONS) */ }
    | KW_VERSIONS KW_BETWEEN KW_TIMESTAMP KW_MINVALUE flashback_AND_tail
        { yyNode($$);  /* NewFlashbackQueryClause(nil, $5, nil, #BETWEEN, #MINVALUE, 0, #TIMESTAMP, #VERSIONS) */ }
    | KW_VERSIONS KW_BETWEEN KW_SCN expr flashback_AND_tail
        { yyNode($$);  /* NewFlashbackQueryClause($4, $5, nil, #BETWEEN, 0, #SCN, 0, #VERSIONS) */ }
    | KW_VERSIONS KW_BETWEEN KW_SCN KW_MINVALUE flashback_AND_tail
        { yyNode($$);  /* NewFlashbackQueryClause(nil, $5, nil, #BETWEEN, #MINVALUE, #SCN, 0, #VERSIONS) */ }
    | KW_VERSIONS KW_BETWEEN KW_TIMESTAMP expr flashback_AND_tail flashback_AS_OF_clause
        { yyNode($$);  /* NewFlashbackQueryClause($4, $5, $6, #BETWEEN, 0, 0, #TIMESTAMP, #VERSIONS) */ }
    | KW_VERSIONS KW_BETWEEN KW_TIMESTAMP KW_MINVALUE flashback_AND_tail flashback_AS_OF_clause
        { yyNode($$);  /* NewFlashbackQueryClause(nil, $5, $6, #BETWEEN, #MINVALUE, 0, #TIMESTAMP, #VERSIONS) */ }
    | KW_VERSIONS KW_BETWEEN KW_SCN expr flashback_AND_tail flashback_AS_OF_clause
        { yyNode($$);  /* NewFlashbackQueryClause($4, $5, $6, #BETWEEN, 0, #SCN, 0, #VERSIONS) */ }
    | KW_VERSIONS KW_BETWEEN KW_SCN KW_MINVALUE flashback_AND_tail flashback_AS_OF_clause
        { yyNode($$);  /* NewFlashbackQueryClause(nil, $5, $6, #BETWEEN, #MINVALUE, #SCN, 0, #VERSIONS) */ }
    ;

flashback_AND_tail
    : KW_AND expr
        { yyNode($$);  /* NewFlashbackANDTail($2, #AND, 0) */ }
    | KW_AND KW_MAXVALUE
        { yyNode($$);  /* NewFlashbackANDTail(nil, #AND, #MAXVALUE) */ }
    ;

flashback_AS_OF_clause
    : KW_AS KW_OF KW_SCN expr
        { yyNode($$);  /* NewFlashbackASOFClause($4, #AS, #OF, #SCN, 0) */ }
    | KW_AS KW_OF KW_TIMESTAMP expr
        { yyNode($$);  /* NewFlashbackASOFClause($4, #AS, #OF, 0, #TIMESTAMP) */ }
    ;

joined_table
    : sel_table_range joint_type KW_JOIN sel_table_range join_cond
        { yyNode($$);  /* NewJoinedTable($5, $2, 0, #JOIN, 0, $1, $4, nil) */ }
    | sel_table_range query_partition_clause joint_type KW_JOIN sel_table_range join_cond
        { yyNode($$);  /* NewJoinedTable($6, $3, 0, #JOIN, 0, $1, $5, $2) */ }
    | sel_table_range KW_JOIN sel_table_range join_cond
        { yyNode($$);  /* NewJoinedTable($4, nil, 0, #JOIN, 0, $1, $3, nil) */ }
    | sel_table_range KW_CROSS KW_JOIN sel_table_range
        { yyNode($$);  /* NewJoinedTable(nil, nil, #CROSS, #JOIN, 0, $1, $4, nil) */ }
    | sel_table_range KW_NATURAL joint_type KW_JOIN sel_table_range
        { yyNode($$);  /* NewJoinedTable(nil, $3, 0, #JOIN, #NATURAL, $1, $5, nil) */ }
    | sel_table_range query_partition_clause KW_NATURAL joint_type KW_JOIN sel_table_range
        { yyNode($$);  /* NewJoinedTable(nil, $4, 0, #JOIN, #NATURAL, $1, $6, $2) */ }
    | sel_table_range KW_NATURAL KW_JOIN sel_table_range
        { yyNode($$);  /* NewJoinedTable(nil, nil, 0, #JOIN, #NATURAL, $1, $4, nil) */ }
    | sel_table_range query_partition_clause KW_NATURAL KW_JOIN sel_table_range
        { yyNode($$);  /* NewJoinedTable(nil, nil, 0, #JOIN, #NATURAL, $1, $5, $2) */ }
    | sel_table_range KW_NATURAL KW_CROSS KW_JOIN sel_table_range
        { yyNode($$);  /* NewJoinedTable(nil, nil, #CROSS, #JOIN, #NATURAL, $1, $5, nil) */ }
    | sel_table_range query_partition_clause KW_NATURAL KW_CROSS KW_JOIN sel_table_range
        { yyNode($$);  /* NewJoinedTable(nil, nil, #CROSS, #JOIN, #NATURAL, $1, $6, $2) */ }
    ;

join_cond
    : KW_ON cond
        { yyNode($$);  /* NewJoinCond(nil, nil, nil, $2, #ON, 0) */ }
    | KW_USING '(' c_name_list ')'
        { yyNode($$);  /* NewJoinCond("(", ")", $3, nil, 0, #USING) */ }
    ;

joint_type
    : KW_INNER
        { yyNode($$);  /* NewJointType(0, #INNER, 0, 0, 0) */ }
    | KW_LEFT
        { yyNode($$);  /* NewJointType(0, 0, #LEFT, 0, 0) */ }
    | KW_RIGHT
        { yyNode($$);  /* NewJointType(0, 0, 0, 0, #RIGHT) */ }
    | KW_FULL
        { yyNode($$);  /* NewJointType(#FULL, 0, 0, 0, 0) */ }
    | KW_LEFT KW_OUTER
        { yyNode($$);  /* NewJointType(0, 0, #LEFT, #OUTER, 0) */ }
    | KW_RIGHT KW_OUTER
        { yyNode($$);  /* NewJointType(0, 0, 0, #OUTER, #RIGHT) */ }
    | KW_FULL KW_OUTER
        { yyNode($$);  /* NewJointType(#FULL, 0, 0, #OUTER, 0) */ }
    ;

table_range
    : table_name sample_opt
        { yyNode($$);  /* NewTableRange(1; ftable_name1 $1, fsample_opt $2) */ }
    | table_name dblink_name sample_opt
        { yyNode($$);  /* NewTableRange(2; fdblink_name $2, ftable_name1 $1, fsample_opt $3) */ }
    | query_expr
        { yyNode($$);  /* NewTableRange(3; fquery_expr $1) */ }
    | '(' query_expr subquery_restrict_clause ')'
        { yyNode($$);  /* NewTableRange(4; f_lit0 "(", f_lit1 ")", fquery_expr $2, fsubquery_restrict_clause $3) */ }
    | table_name KW_PARTITION '(' table_name ')' sample_opt
        { yyNode($$);  /* NewTableRange(5; f_lit0 "(", f_lit1 ")", ftable_name1 $1, f_RW_PARTITION #PARTITION, fsample_opt $6, ftable_name2 $4) */ }
    | table_name KW_SUBPARTITION '(' table_name ')' sample_opt
        { yyNode($$);  /* NewTableRange(6; f_lit0 "(", f_lit1 ")", ftable_name1 $1, f_RW_SUBPARTITION #SUBPARTITION, fsample_opt $6, ftable_name2 $4) */ }
    | KW_TABLE '(' query_expr ')'
        { yyNode($$);  /* NewTableRange(8; f_lit0 "(", f_lit1 ")", fquery_expr $3, f_RW_TABLE #TABLE) */ }
    | KW_TABLE '(' expr ')'
        { yyNode($$);  /* NewTableRange(10; f_lit0 "(", f_lit1 ")", fexpr $3, f_RW_TABLE #TABLE) */ }
    | the_clause
        { yyNode($$);  /* NewTableRange(11; fthe_clause $1) */ }
    ;

json_table
    : table_name '(' expr_s KW_COLUMNS json_columns ')'
        { yyNode($$);  /* NewJsonTable("(", ")", $1, $3, nil, #COLUMNS, $5) */ }
    | table_name '(' expr_s json_clause_s KW_COLUMNS json_columns ')'
        { yyNode($$);  /* NewJsonTable("(", ")", $1, $3, $4, #COLUMNS, $6) */ }
    ;

json_columns
    : '(' json_column_s ')'
        { yyNode($$);  /* NewJsonColumns("(", ")", $2) */ }
    ;

json_column_s
    : json_column
        { yyNode($$);  /* AppendJsonColumnS(nil, $1) */ }
    | json_column_s ',' json_column
        { yyNode($$);  /* AppendJsonColumnS($1, $3) */ }
    ;

json_column
    : plsql_identifier KW_FOR KW_ORDINALITY
        { yyNode($$);  /* NewJsonColumn($1.text, 0, #FOR, #ORDINALITY, nil, nil, 0, nil) */ }
    | plsql_identifier component_subtype_def
        { yyNode($$);  /* NewJsonColumn($1.text, 0, 0, 0, $2, nil, 0, nil) */ }
    | plsql_identifier component_subtype_def json_column_spec
        { yyNode($$);  /* NewJsonColumn($1.text, 0, 0, 0, $2, $3, 0, nil) */ }
    | plsql_identifier json_column_spec
        { yyNode($$);  /* NewJsonColumn($1.text, 0, 0, 0, nil, $2, 0, nil) */ }
    | KW_NESTED json_column_spec KW_COLUMNS json_columns
        { yyNode($$);  /* NewJsonColumn(nil, #NESTED, 0, 0, nil, $2, #COLUMNS, $4) */ }
    ;

json_column_spec
    : json_column_item
        { yyNode($$);  /* AppendJsonClauseS(nil, $1) */ }
    | json_column_spec json_column_item
        { yyNode($$);  /* AppendJsonClauseS($1, $2) */ }
    ;

json_column_item
    : KW_PATH SQ_STRING
        { yyNode($$);  /* NewJsonClause(0, 0, #PATH, nil, nil, nil, $2.text) */ }
    | KW_PATH CHARACTER_LITERAL
        { yyNode($$);  /* NewJsonClause(0, 0, #PATH, nil, nil, nil, $2.text) */ }
    | SQ_STRING
        { yyNode($$);  /* NewJsonClause(0, 0, 0, nil, nil, nil, $1.text) */ }
    | CHARACTER_LITERAL
        { yyNode($$);  /* NewJsonClause(0, 0, 0, nil, nil, nil, $1.text) */ }
    | KW_EXISTS
        { yyNode($$);  /* NewJsonClause(0, 0, 0, $1.text, nil, nil, nil) */ }
    | json_clause
        { $$ = $1; }
    ;

dblink_name
    : '@' compound_name
        { yyNode($$);  /* NewDblinkName("@", $2) */ }
    ;

table_name
    : plsql_identifier
        { yyNode($$);  /* NewTableName(nil, nil, nil, nil, $1.text) */ }
    | simple_name '.' plsql_identifier
        { yyNode($$);  /* NewTableName(".", nil, $1, nil, $3.text) */ }
    | simple_name '.' simple_name '.' plsql_identifier
        { yyNode($$);  /* NewTableName(".", ".", $1, $3, $5.text) */ }
    ;

sample_opt
    : %empty
        { yyNode($$);  /* NewSampleOpt(1, nil, nil, nil, nil, nil, nil, 0, 0, 0) */ }
    | KW_SAMPLE KW_BLOCK '(' expr ')'
        { yyNode($$);  /* NewSampleOpt(0, "(", ")", nil, nil, $4, nil, #BLOCK, #SAMPLE, 0) */ }
    | KW_SAMPLE '(' expr ')'
        { yyNode($$);  /* NewSampleOpt(0, "(", ")", nil, nil, $3, nil, 0, #SAMPLE, 0) */ }
    | KW_SAMPLE '(' expr ')' KW_SEED '(' expr ')'
        { yyNode($$);  /* NewSampleOpt(0, "(", ")", "(", ")", $3, $7, 0, #SAMPLE, #SEED) */ }
    | KW_SAMPLE KW_BLOCK '(' expr ')' KW_SEED '(' expr ')'
        { yyNode($$);  /* NewSampleOpt(0, "(", ")", "(", ")", $4, $8, #BLOCK, #SAMPLE, #SEED) */ }
    ;

where
    : KW_WHERE cond
        { yyNode($$);  /* NewWhere($2, nil, 0, 0, #WHERE) */ }
    | KW_WHERE KW_CURRENT KW_OF name
        { yyNode($$);  /* NewWhere(nil, $4, #CURRENT, #OF, #WHERE) */ }
    ;

where_opt
    : %empty
        { yyNode($$);  /* NewWhereOpt(1, nil) */ }
    | where
        { yyNode($$);  /* NewWhereOpt(0, $1) */ }
    ;

having
    : KW_HAVING cond
        { yyNode($$);  /* NewHaving($2, #HAVING) */ }
    ;

group_by
    : KW_GROUP KW_BY group_list
        { yyNode($$);  /* NewGroupBy($3, #BY, #GROUP) */ }
    ;

group_list
    : group_item
        { yyNode($$);  /* AppendGroupList(nil, $1) */ }
    | group_list ',' group_item
        { yyNode($$);  /* AppendGroupList($1, $3) */ }
    ;

group_item
    : simple_group_clause
        { yyNode($$);  /* NewGroupItem(nil, $1) */ }
    | group_set_clause
        { yyNode($$);  /* NewGroupItem($1, nil) */ }
    ;

simple_group_clause
    : expr
        { yyNode($$);  /* NewSimpleGroupClause(nil, nil, $1, nil, nil, 0, 0) */ }
    | expr_sp_or_empty
        { yyNode($$);  /* NewSimpleGroupClause(nil, nil, nil, $1, nil, 0, 0) */ }
    | KW_CUBE '(' expr_xs ')'
        { yyNode($$);  /* NewSimpleGroupClause("(", ")", nil, nil, $3, #CUBE, 0) */ }
    | KW_ROLLUP '(' expr_xs ')'
        { yyNode($$);  /* NewSimpleGroupClause("(", ")", nil, nil, $3, 0, #ROLLUP) */ }
    ;

group_set_clause
    : KW_GROUPING KW_SETS '(' simple_group_clause_list ')'
        { yyNode($$);  /* NewGroupSetClause("(", ")", #GROUPING, #SETS, $4) */ }
    ;

simple_group_clause_list
    : simple_group_clause
        { yyNode($$);  /* AppendSimpleGroupClauseList(nil, $1) */ }
    | simple_group_clause_list ',' simple_group_clause
        { yyNode($$);  /* AppendSimpleGroupClauseList($1, $3) */ }
    ;

start_connect_group_by
    : start_with connect_by group_by having
        { yyNode($$);  /* NewStartConnectGroupBy($1, $2, $3, $4, 1, 2, 3, 4) */ }
    | start_with connect_by having group_by
        { yyNode($$);  /* NewStartConnectGroupBy($1, $2, $4, $3, 1, 2, 4, 3) */ }
    | start_with having connect_by group_by
        { yyNode($$);  /* NewStartConnectGroupBy($1, $3, $4, $2, 1, 3, 4, 2) */ }
    | start_with having group_by connect_by
        { yyNode($$);  /* NewStartConnectGroupBy($1, $4, $3, $2, 1, 4, 3, 2) */ }
    | start_with group_by having connect_by
        { yyNode($$);  /* NewStartConnectGroupBy($1, $4, $2, $3, 1, 4, 2, 3) */ }
    | start_with group_by connect_by having
        { yyNode($$);  /* NewStartConnectGroupBy($1, $3, $2, $4, 1, 3, 2, 4) */ }
    | connect_by start_with group_by having
        { yyNode($$);  /* NewStartConnectGroupBy($2, $1, $3, $4, 2, 1, 3, 4) */ }
    | connect_by start_with having group_by
        { yyNode($$);  /* NewStartConnectGroupBy($2, $1, $4, $3, 2, 1, 4, 3) */ }
    | connect_by having start_with group_by
        { yyNode($$);  /* NewStartConnectGroupBy($3, $1, $4, $2, 3, 1, 4, 2) */ }
    | connect_by having group_by start_with
        { yyNode($$);  /* NewStartConnectGroupBy($4, $1, $3, $2, 4, 1, 3, 2) */ }
    | connect_by group_by having start_with
        { yyNode($$);  /* NewStartConnectGroupBy($4, $1, $2, $3, 4, 1, 2, 3) */ }
    | connect_by group_by start_with having
        { yyNode($$);  /* NewStartConnectGroupBy($3, $1, $2, $4, 3, 1, 2, 4) */ }
    | group_by connect_by start_with having
        { yyNode($$);  /* NewStartConnectGroupBy($3, $2, $1, $4, 3, 2, 1, 4) */ }
    | group_by connect_by having start_with
        { yyNode($$);  /* NewStartConnectGroupBy($4, $2, $1, $3, 4, 2, 1, 3) */ }
    | group_by having connect_by start_with
        { yyNode($$);  /* NewStartConnectGroupBy($4, $3, $1, $2, 4, 3, 1, 2) */ }
    | group_by having start_with connect_by
        { yyNode($$);  /* NewStartConnectGroupBy($3, $4, $1, $2, 3, 4, 1, 2) */ }
    | group_by start_with having connect_by
        { yyNode($$);  /* NewStartConnectGroupBy($2, $4, $1, $3, 2, 4, 1, 3) */ }
    | group_by start_with connect_by having
        { yyNode($$);  /* NewStartConnectGroupBy($2, $3, $1, $4, 2, 3, 1, 4) */ }
    | having connect_by group_by start_with
        { yyNode($$);  /* NewStartConnectGroupBy($4, $2, $3, $1, 4, 2, 3, 1) */ }
    | having connect_by start_with group_by
        { yyNode($$);  /* NewStartConnectGroupBy($3, $2, $4, $1, 3, 2, 4, 1) */ }
    | having start_with connect_by group_by
        { yyNode($$);  /* NewStartConnectGroupBy($2, $3, $4, $1, 2, 3, 4, 1) */ }
    | having start_with group_by connect_by
        { yyNode($$);  /* NewStartConnectGroupBy($2, $4, $3, $1, 2, 4, 3, 1) */ }
    | having group_by start_with connect_by
        { yyNode($$);  /* NewStartConnectGroupBy($3, $4, $2, $1, 3, 4, 2, 1) */ }
    | having group_by connect_by start_with
        { yyNode($$);  /* NewStartConnectGroupBy($4, $3, $2, $1, 4, 3, 2, 1) */ }
    | start_with connect_by group_by
        { yyNode($$);  /* NewStartConnectGroupBy($1, $2, $3, nil, 1, 2, 3, 0) */ }
    | start_with group_by connect_by
        { yyNode($$);  /* NewStartConnectGroupBy($1, $3, $2, nil, 1, 3, 2, 0) */ }
    | group_by connect_by start_with
        { yyNode($$);  /* NewStartConnectGroupBy($3, $2, $1, nil, 3, 2, 1, 0) */ }
    | group_by start_with connect_by
        { yyNode($$);  /* NewStartConnectGroupBy($2, $3, $1, nil, 2, 3, 1, 0) */ }
    | connect_by start_with group_by
        { yyNode($$);  /* NewStartConnectGroupBy($2, $1, $3, nil, 2, 1, 3, 0) */ }
    | connect_by group_by start_with
        { yyNode($$);  /* NewStartConnectGroupBy($3, $1, $2, nil, 3, 1, 2, 0) */ }
    | start_with connect_by having
        { yyNode($$);  /* NewStartConnectGroupBy($1, $2, nil, $3, 1, 2, 0, 3) */ }
    | start_with having connect_by
        { yyNode($$);  /* NewStartConnectGroupBy($1, $3, nil, $2, 1, 3, 0, 2) */ }
    | having connect_by start_with
        { yyNode($$);  /* NewStartConnectGroupBy($3, $2, nil, $1, 3, 2, 0, 1) */ }
    | having start_with connect_by
        { yyNode($$);  /* NewStartConnectGroupBy($2, $3, nil, $1, 2, 3, 0, 1) */ }
    | connect_by start_with having
        { yyNode($$);  /* NewStartConnectGroupBy($2, $1, nil, $3, 2, 1, 0, 3) */ }
    | connect_by having start_with
        { yyNode($$);  /* NewStartConnectGroupBy($3, $1, nil, $2, 3, 1, 0, 2) */ }
    | start_with connect_by
        { yyNode($$);  /* NewStartConnectGroupBy($1, $2, nil, nil, 1, 2, 0, 0) */ }
    | connect_by start_with
        { yyNode($$);  /* NewStartConnectGroupBy($2, $1, nil, nil, 2, 1, 0, 0) */ }
    | group_by having
        { yyNode($$);  /* NewStartConnectGroupBy(nil, nil, $1, $2, 0, 0, 1, 2) */ }
    | having group_by
        { yyNode($$);  /* NewStartConnectGroupBy(nil, nil, $2, $1, 0, 0, 2, 1) */ }
    | group_by
        { yyNode($$);  /* NewStartConnectGroupBy(nil, nil, $1, nil, 0, 0, 1, 0) */ }
    | connect_by group_by having
        { yyNode($$);  /* NewStartConnectGroupBy(nil, $1, $2, $3, 0, 1, 2, 3) */ }
    | connect_by having group_by
        { yyNode($$);  /* NewStartConnectGroupBy(nil, $1, $3, $2, 0, 1, 3, 2) */ }
    | group_by connect_by having
        { yyNode($$);  /* NewStartConnectGroupBy(nil, $2, $1, $3, 0, 2, 1, 3) */ }
    | group_by having connect_by
        { yyNode($$);  /* NewStartConnectGroupBy(nil, $3, $1, $2, 0, 3, 1, 2) */ }
    | having connect_by group_by
        { yyNode($$);  /* NewStartConnectGroupBy(nil, $2, $3, $1, 0, 2, 3, 1) */ }
    | having group_by connect_by
        { yyNode($$);  /* NewStartConnectGroupBy(nil, $3, $2, $1, 0, 3, 2, 1) */ }
    | connect_by group_by
        { yyNode($$);  /* NewStartConnectGroupBy(nil, $1, $2, nil, 0, 1, 2, 0) */ }
    | group_by connect_by
        { yyNode($$);  /* NewStartConnectGroupBy(nil, $2, $1, nil, 0, 2, 1, 0) */ }
    | connect_by having
        { yyNode($$);  /* NewStartConnectGroupBy(nil, $1, nil, $2, 0, 1, 0, 2) */ }
    | having connect_by
        { yyNode($$);  /* NewStartConnectGroupBy(nil, $2, nil, $1, 0, 2, 0, 1) */ }
    | connect_by
        { yyNode($$);  /* NewStartConnectGroupBy(nil, $1, nil, nil, 0, 1, 0, 0) */ }
    | having
        { yyNode($$);  /* NewStartConnectGroupBy(nil, nil, nil, $1, 0, 0, 0, 1) */ }
    ;

start_with
    : KW_START KW_WITH cond
        { yyNode($$);  /* NewStartWith($3, #START, #WITH) */ }
    ;

connect_by
    : KW_CONNECT KW_BY cond
        { yyNode($$);  /* NewConnectBy($3, #BY, #CONNECT, 0) */ }
    | KW_CONNECT KW_BY KW_NOCYCLE cond
        { yyNode($$);  /* NewConnectBy($4, #BY, #CONNECT, #NOCYCLE) */ }
    ;

into_list
    : KW_INTO expr_s
        { yyNode($$);  /* NewIntoList($2, #INTO) */ }
    ;

cond
    : predicate
        { yyNode($$);  /* NewCond(nil, nil, nil, $1, 0, 0, 0, nil) */ }
    | KW_NOT cond
        { yyNode($$);  /* NewCond(nil, nil, $2, nil, 0, #NOT, 0, nil) */ }
    | cond KW_AND cond
        { yyNode($$);  /* NewCond(nil, nil, $1, nil, #AND, 0, 0, $3) */ }
    | cond KW_OR cond
        { yyNode($$);  /* NewCond(nil, nil, $1, nil, 0, 0, #OR, $3) */ }
    | '(' cond ')'
        { yyNode($$);  /* NewCond("(", ")", $2, nil, 0, 0, 0, nil) */ }
    ;

predicate
    : compare
        { yyNode($$);  /* NewPredicate(nil, nil, $1, nil, nil, nil, nil, nil) */ }
    | between
        { yyNode($$);  /* NewPredicate(nil, $1, nil, nil, nil, nil, nil, nil) */ }
    | like
        { yyNode($$);  /* NewPredicate(nil, nil, nil, nil, nil, $1, nil, nil) */ }
    | null
        { yyNode($$);  /* NewPredicate(nil, nil, nil, nil, nil, nil, $1, nil) */ }
    | in
        { yyNode($$);  /* NewPredicate(nil, nil, nil, nil, $1, nil, nil, nil) */ }
    | existence
        { yyNode($$);  /* NewPredicate(nil, nil, nil, $1, nil, nil, nil, nil) */ }
    | is_type_of_cond
        { yyNode($$);  /* NewPredicate(nil, nil, nil, nil, nil, nil, nil, $1) */ }
    ;

is_floating_point_condition
    : expr KW_IS floating_point_condition
        { yyNode($$);  /* NewIsFloatingPointCondition($1, #IS, $3) */ }
    ;

floating_point_condition
    : KW_NAN
        { yyNode($$);  /* NewFloatingPointCondition(0, #NAN, 0) */ }
    | KW_INFINITE
        { yyNode($$);  /* NewFloatingPointCondition(#INFINITE, 0, 0) */ }
    | KW_NOT KW_NAN
        { yyNode($$);  /* NewFloatingPointCondition(0, #NAN, #NOT) */ }
    | KW_NOT KW_INFINITE
        { yyNode($$);  /* NewFloatingPointCondition(#INFINITE, 0, #NOT) */ }
    ;

is_set_factor
    : expr KW_IS set_factor
        { yyNode($$);  /* NewIsSetFactor($1, #IS, $3) */ }
    ;

sql_member_of
    : expr relational2 compound_name
        { yyNode($$);  /* NewSqlMemberOf(nil, nil, $3, $1, $2) */ }
    | expr relational2 '(' compound_name ')'
        { yyNode($$);  /* NewSqlMemberOf("(", ")", $4, $1, $2) */ }
    ;

compare
    : expr '=' expr
        { yyNode($$);  /* NewCompare(f_lit7 "=", fexpr1 $1, fexpr2 $3) */ }
    | expr NE2 expr
        { yyNode($$);  /* NewCompare(f__NE #'!=', fexpr1 $1, fexpr2 $3) */ }
    | expr NE3 expr
        { yyNode($$);  /* NewCompare(f__NE2 #'^=', fexpr1 $1, fexpr2 $3) */ }
    | expr NE4 expr
        { yyNode($$);  /* NewCompare(f__NE3 #'~=', fexpr1 $1, fexpr2 $3) */ }
    | expr NE expr
        { yyNode($$);  /* NewCompare(f__BOX #'<>', fexpr1 $1, fexpr2 $3) */ }
    | expr '<' expr
        { yyNode($$);  /* NewCompare(f_lit6 "<", fexpr1 $1, fexpr2 $3) */ }
    | expr LE expr
        { yyNode($$);  /* NewCompare(f__LE #'<=', fexpr1 $1, fexpr2 $3) */ }
    | expr '>' expr
        { yyNode($$);  /* NewCompare(f_lit8 ">", fexpr1 $1, fexpr2 $3) */ }
    | expr GE expr
        { yyNode($$);  /* NewCompare(f__GE #'>=', fexpr1 $1, fexpr2 $3) */ }
    | expr_sp '=' subq
        { yyNode($$);  /* NewCompare(f_lit7 "=", fsubq $3, fexpr_sp $1) */ }
    | expr_sp '=' '(' '(' expr_s ')' ')'
        { yyNode($$);  /* NewCompare(f_lit7 "=", fexpr_sp $1, fexpr_list_w_dbl_parentheses $5) */ }
    | expr_sp NE2 '(' '(' expr_s ')' ')'
        { yyNode($$);  /* NewCompare(f__NE #'!=', fexpr_sp $1, fexpr_list_w_dbl_parentheses $5) */ }
    | expr_sp NE3 '(' '(' expr_s ')' ')'
        { yyNode($$);  /* NewCompare(f__NE2 #'^=', fexpr_sp $1, fexpr_list_w_dbl_parentheses $5) */ }
    | expr_sp NE '(' '(' expr_s ')' ')'
        { yyNode($$);  /* NewCompare(f__BOX #'<>', fexpr_sp $1, fexpr_list_w_dbl_parentheses $5) */ }
    ;

subq
    : subquery
        { yyNode($$);  /* NewSubq(nil, $1) */ }
    | allany subquery
        { yyNode($$);  /* NewSubq($1, $2) */ }
    ;

subquery
    : '(' query_spec ')'
        { yyNode($$);  /* NewSubquery("(", ")", $2) */ }
    ;

allany
    : KW_ALL
        { yyNode($$);  /* NewAllany(#ALL, 0, 0) */ }
    | KW_ANY
        { yyNode($$);  /* NewAllany(0, #ANY, 0) */ }
    | KW_SOME
        { yyNode($$);  /* NewAllany(0, 0, #SOME) */ }
    ;

existence
    : KW_EXISTS '(' query_expr ')'
        { yyNode($$);  /* NewExistence(#EXISTS, $3, nil, nil, nil, nil, "(", ")") */ }
    | sql_member_of
        { yyNode($$);  /* NewExistence(0, nil, nil, $1, nil, nil, nil, nil) */ }
    | expr
        { yyNode($$);  /* NewExistence(0, nil, $1, nil, nil, nil, nil, nil) */ }
    | is_set_factor
        { yyNode($$);  /* NewExistence(0, nil, nil, nil, $1, nil, nil, nil) */ }
    | is_floating_point_condition
        { yyNode($$);  /* NewExistence(0, nil, nil, nil, nil, $1, nil, nil) */ }
    ;

between
    : expr KW_NOT KW_BETWEEN expr KW_AND expr
        { yyNode($$);  /* NewBetween($1, #AND, #BETWEEN, #NOT, $4, $6) */ }
    | expr KW_BETWEEN expr KW_AND expr
        { yyNode($$);  /* NewBetween($1, #AND, #BETWEEN, 0, $3, $5) */ }
    ;

_string
    : DQ_STRING
        { yyNode($$);  /* NewString($1.text, nil, nil) */ }
    | used_char
        { yyNode($$);  /* NewString(nil, nil, $1) */ }
    ;

like
    : expr KW_NOT KW_LIKE expr KW_ESCAPE escape_expression
        { yyNode($$);  /* NewLike($6, $1, #ESCAPE, #LIKE, #NOT, $4, 0, 0, 0) */ }
    | expr KW_NOT KW_LIKEC expr KW_ESCAPE escape_expression
        { yyNode($$);  /* NewLike($6, $1, #ESCAPE, 0, #NOT, $4, #LIKEC, 0, 0) */ }
    | expr KW_NOT KW_LIKE2 expr KW_ESCAPE escape_expression
        { yyNode($$);  /* NewLike($6, $1, #ESCAPE, 0, #NOT, $4, 0, #LIKE2, 0) */ }
    | expr KW_NOT KW_LIKE4 expr KW_ESCAPE escape_expression
        { yyNode($$);  /* NewLike($6, $1, #ESCAPE, 0, #NOT, $4, 0, 0, #LIKE4) */ }
    | expr KW_LIKE expr KW_ESCAPE escape_expression
        { yyNode($$);  /* NewLike($5, $1, #ESCAPE, #LIKE, 0, $3, 0, 0, 0) */ }
    | expr KW_LIKEC expr KW_ESCAPE escape_expression
        { yyNode($$);  /* NewLike($5, $1, #ESCAPE, 0, 0, $3, #LIKEC, 0, 0) */ }
    | expr KW_LIKE2 expr KW_ESCAPE escape_expression
        { yyNode($$);  /* NewLike($5, $1, #ESCAPE, 0, 0, $3, 0, #LIKE2, 0) */ }
    | expr KW_LIKE4 expr KW_ESCAPE escape_expression
        { yyNode($$);  /* NewLike($5, $1, #ESCAPE, 0, 0, $3, 0, 0, #LIKE4) */ }
    | expr KW_NOT KW_LIKE expr
        { yyNode($$);  /* NewLike(nil, $1, 0, #LIKE, #NOT, $4, 0, 0, 0) */ }
    | expr KW_NOT KW_LIKEC expr
        { yyNode($$);  /* NewLike(nil, $1, 0, 0, #NOT, $4, #LIKEC, 0, 0) */ }
    | expr KW_NOT KW_LIKE2 expr
        { yyNode($$);  /* NewLike(nil, $1, 0, 0, #NOT, $4, 0, #LIKE2, 0) */ }
    | expr KW_NOT KW_LIKE4 expr
        { yyNode($$);  /* NewLike(nil, $1, 0, 0, #NOT, $4, 0, 0, #LIKE4) */ }
    | expr KW_LIKE expr
        { yyNode($$);  /* NewLike(nil, $1, 0, #LIKE, 0, $3, 0, 0, 0) */ }
    | expr KW_LIKEC expr
        { yyNode($$);  /* NewLike(nil, $1, 0, 0, 0, $3, #LIKEC, 0, 0) */ }
    | expr KW_LIKE2 expr
        { yyNode($$);  /* NewLike(nil, $1, 0, 0, 0, $3, 0, #LIKE2, 0) */ }
    | expr KW_LIKE4 expr
        { yyNode($$);  /* NewLike(nil, $1, 0, 0, 0, $3, 0, 0, #LIKE4) */ }
    ;

null
    : expr KW_IS KW_NOT KW_NULL
        { yyNode($$);  /* NewNull($1, 0, #IS, #NOT, #NULL) */ }
    | expr KW_IS KW_NULL
        { yyNode($$);  /* NewNull($1, 0, #IS, 0, #NULL) */ }
    | expr KW_IS KW_NOT KW_DANGLING
        { yyNode($$);  /* NewNull($1, #DANGLING, #IS, #NOT, 0) */ }
    | expr KW_IS KW_DANGLING
        { yyNode($$);  /* NewNull($1, #DANGLING, #IS, 0, 0) */ }
    ;

in
    : expr KW_IN query_expr
        { yyNode($$);  /* NewIn($1, nil, nil, #IN, 0, nil, nil, $3, 1) */ }
    | expr KW_NOT KW_IN query_expr
        { yyNode($$);  /* NewIn($1, nil, nil, #IN, #NOT, nil, nil, $4, 2) */ }
    | expr_sp KW_NOT KW_IN query_expr
        { yyNode($$);  /* NewIn(nil, $1, nil, #IN, #NOT, nil, nil, $4, 9) */ }
    | expr_sp KW_IN query_expr
        { yyNode($$);  /* NewIn(nil, $1, nil, #IN, 0, nil, nil, $3, 10) */ }
    | expr KW_IN expr_xs_p
        { yyNode($$);  /* NewIn($1, nil, nil, #IN, 0, nil, $3, nil, 3) */ }
    | expr KW_NOT KW_IN expr_xs_p
        { yyNode($$);  /* NewIn($1, nil, nil, #IN, #NOT, nil, $4, nil, 4) */ }
    | expr_sp KW_IN expr_xs_p
        { yyNode($$);  /* NewIn(nil, $1, nil, #IN, 0, nil, $3, nil, 7) */ }
    | expr_sp KW_NOT KW_IN expr_xs_p
        { yyNode($$);  /* NewIn(nil, $1, nil, #IN, #NOT, nil, $4, nil, 8) */ }
    ;

expr_xs_p
    : expr_ss
        { yyNode($$);  /* NewExprXsP(nil, nil, $1, nil, nil) */ }
    | '(' expr_xs_p ')'
        { yyNode($$);  /* NewExprXsP("(", ")", nil, $2, nil) */ }
    | expr
        { yyNode($$);  /* NewExprXsP(nil, nil, nil, nil, $1) */ }
    ;

expr_s
    : expr
        { yyNode($$);  /* AppendExprS(nil, $1) */ }
    | expr_s ',' expr
        { yyNode($$);  /* AppendExprS($1, $3) */ }
    ;

expr_sp
    : '(' expr_s ')'
        { yyNode($$);  /* NewExprSp("(", ")", $2, nil) */ }
    | '(' expr_sp ')'
        { yyNode($$);  /* NewExprSp("(", ")", nil, $2) */ }
    ;

expr_sp_or_empty
    : '(' expr_s ')'
        { yyNode($$);  /* NewExprSp("(", ")", $2, nil) */ }
    | '(' expr_sp_or_empty ')'
        { yyNode($$);  /* NewExprSp("(", ")", nil, $2) */ }
    | '(' ')'
        { yyNode($$);  /* NewExprSp("(", ")", nil, nil) */ }
    ;

expr_ss
    : expr_sp
        { yyNode($$);  /* AppendExprSs(nil, $1) */ }
    | expr_ss ',' expr_sp
        { yyNode($$);  /* AppendExprSs($1, $3) */ }
    ;

expr_xs
    : expr_x
        { yyNode($$);  /* AppendExprXs(nil, $1) */ }
    | expr_xs ',' expr_x
        { yyNode($$);  /* AppendExprXs($1, $3) */ }
    ;

expr_x
    : expr
        { yyNode($$);  /* NewExprX($1, nil) */ }
    | expr_sp
        { yyNode($$);  /* NewExprX(nil, $1) */ }
    ;

expr
    : primary_expr
        { yyNode($$);  /* NewExpr(fprimary_expr $1) */ }
    | KW_NEW primary_expr
        { yyNode($$);  /* NewExpr(fprimary_expr $2, f_RW_NEW #NEW) */ }
    | expr '+' expr
        { yyNode($$);  /* NewExpr(f_lit4 "+", fexpr1 $1, fexpr2 $3) */ }
    | expr '-' expr
        { yyNode($$);  /* NewExpr(f_lit0 "-", fexpr1 $1, fexpr2 $3) */ }
    | expr '*' expr
        { yyNode($$);  /* NewExpr(f_lit1 "*", fexpr1 $1, fexpr2 $3) */ }
    | expr '/' expr
        { yyNode($$);  /* NewExpr(f_lit2 "/", fexpr1 $1, fexpr2 $3) */ }
    | expr CONCAT expr
        { yyNode($$);  /* NewExpr(f__CONCAT #'||', fexpr1 $1, fexpr2 $3) */ }
    | query_expr
        { yyNode($$);  /* NewExpr(fquery_expr $1) */ }
    | KW_INTERVAL SQ_STRING interval_tail
        { yyNode($$);  /* NewExpr(f_RW_INTERVAL #INTERVAL, finterval_tail $3, f__IDENTIFIER $2.text) */ }
    | KW_INTERVAL CHARACTER_LITERAL interval_tail
        { yyNode($$);  /* NewExpr(f_RW_INTERVAL #INTERVAL, finterval_tail $3, f__IDENTIFIER $2.text) */ }
    | expr interval_tail
        { yyNode($$);  /* NewExpr(fexpr1 $1, finterval_tail $2) */ }
    | IDENTIFIER ARROW expr
        { yyNode($$);  /* NewExpr(fexpr1 $3, f__IDENTIFIER $1.text, f__RIGHT_SHAFT #'=>') */ }
    | expr adding2 expr
        { yyNode($$);  /* NewExpr(fexpr1 $1, fexpr2 $3, f_adding2 $2) */ }
    | expr datetime_expression
        { yyNode($$);  /* NewExpr(fexpr1 $1, fdatetime_expression $2) */ }
    ;

primary_expr
    : atom
        { yyNode($$);  /* NewPrimaryExpr(1; fatom $1) */ }
    | '-' primary_expr
        { yyNode($$);  /* NewPrimaryExpr(2; f_lit0 "-", fprimary_expr $2) */ }
    | '+' primary_expr
        { yyNode($$);  /* NewPrimaryExpr(3; f_lit5 "+", fprimary_expr $2) */ }
    | KW_PRIOR primary_expr
        { yyNode($$);  /* NewPrimaryExpr(4; fprimary_expr $2, f_RW_PRIOR #PRIOR) */ }
    | '(' expr ')'
        { yyNode($$);  /* NewPrimaryExpr(5; f_lit1 "(", f_lit2 ")", fexpr $2) */ }
    | compound_name '.' '*'
        { yyNode($$);  /* NewPrimaryExpr(6; f_lit3 "*", f_lit4 ".", fcompound_name $1) */ }
    | sql_func_ref over_clause_opt first_last_func_opt
        { yyNode($$);  /* NewPrimaryExpr(7; fsql_func_ref $1, fover_clause_opt $2, ffirst_last_func_opt $3) */ }
    | KW_CONNECT_BY_ROOT primary_expr
        { yyNode($$);  /* NewPrimaryExpr(8; fprimary_expr $2, f_RW_CONNECT_BY_ROOT #CONNECT_BY_ROOT) */ }
    | '(' expr ')' '.' sql_func_ref
        { yyNode($$);  /* NewPrimaryExpr(9; f_lit1 "(", f_lit2 ")", f_lit4 ".", fexpr $2, fsql_func_ref $5) */ }
    | primary_expr '(' expr ')'
        { yyNode($$);  /* NewPrimaryExpr(10; f_lit1 "(", f_lit2 ")", fexpr $3, fprimary_expr $1) */ }
    | primary_expr '.' compound_name
        { yyNode($$);  /* NewPrimaryExpr(11; f_lit4 ".", fcompound_name $3, fprimary_expr $1) */ }
    | primary_expr '[' model_single_cell_references ']'
        { yyNode($$);  /* NewPrimaryExpr(12; f_lit1 "[", f_lit2 "]", fprimary_expr $1, f_model_single_cell_references $3) */ }
    | primary_expr '[' model_multi_column_for_loop ']'
        { yyNode($$);  /* NewPrimaryExpr(12; f_lit1 "[", f_lit2 "]", fprimary_expr $1, f_model_multi_column_for_loop $3) */ }
    ;

atom
    : compound_name
        { yyNode($$);  /* NewAtom(0, nil, nil, $1, nil, nil, nil, nil) */ }
    | compound_name OUTJOIN
        { yyNode($$);  /* NewAtom(#'(+)', nil, nil, $1, nil, nil, nil, nil) */ }
    | compound_name dblink_name
        { yyNode($$);  /* NewAtom(0, nil, nil, $1, nil, nil, $2, nil) */ }
    | compound_name cursor_attribute
        { yyNode($$);  /* NewAtom(0, nil, nil, $1, nil, nil, nil, $2) */ }
    | DQ_STRING
        { yyNode($$);  /* NewAtom(0, $1.text, nil, nil, nil, nil, nil, nil) */ }
    | SQ_STRING
        { yyNode($$);  /* NewAtom(0, nil, $1.text, nil, nil, nil, nil, nil) */ }
    | literal
        { yyNode($$);  /* NewAtom(0, nil, nil, nil, $1, nil, nil, nil) */ }
    | case_expr
        { yyNode($$);  /* NewAtom(0, nil, nil, nil, nil, $1, nil, nil) */ }
    ;

sql_func_ref
    : compound_name '(' '*' ')'
        { yyNode($$);  /* NewSqlFuncRef(1; f_lit0 "(", f_lit1 ")", f_lit2 "*", fcompound_name $1) */ }
    | compound_name '(' KW_DISTINCT expr ')'
        { yyNode($$);  /* NewSqlFuncRef(2; f_lit0 "(", f_lit1 ")", fcompound_name $1, fexpr $4, f_RW_DISTINCT #DISTINCT) */ }
    | compound_name '(' KW_ALL expr ')'
        { yyNode($$);  /* NewSqlFuncRef(3; f_lit0 "(", f_lit1 ")", fcompound_name $1, fexpr $4, f_RW_ALL #ALL) */ }
    | compound_name '(' KW_UNIQUE expr ')'
        { yyNode($$);  /* NewSqlFuncRef(3; f_lit0 "(", f_lit1 ")", fcompound_name $1, fexpr $4, f_RW_UNIQUE #UNIQUE) */ }
    | KW_REF '(' expr ')'
        { yyNode($$);  /* NewSqlFuncRef(4; f_lit0 "(", f_lit1 ")", fexpr $3, f_RW_REF #REF) */ }
    | KW_DEREF '(' expr ')'
        { yyNode($$);  /* NewSqlFuncRef(5; f_lit0 "(", f_lit1 ")", fexpr $3, f_RW_DEREF #DEREF) */ }
    | KW_VALUE '(' expr ')'
        { yyNode($$);  /* NewSqlFuncRef(6; f_lit0 "(", f_lit1 ")", fexpr $3, f_RW_VALUE #VALUE) */ }
    | KW_VALUE '(' expr ')' '.' sql_func_ref
        { yyNode($$);  /* NewSqlFuncRef(7; f_lit0 "(", f_lit1 ")", fexpr $3, f_RW_VALUE #VALUE, f_lit3 ".", fsql_func_ref $6) */ }
    | KW_DEFAULT
        { yyNode($$);  /* NewSqlFuncRef(8; f_RW_DEFAULT #DEFAULT) */ }
    | KW_GROUPING '(' expr ')'
        { yyNode($$);  /* NewSqlFuncRef(9; f_lit0 "(", f_lit1 ")", fexpr $3, f_RW_GROUPING #GROUPING) */ }
    | cast_func
        { yyNode($$);  /* NewSqlFuncRef(10; fcast_func $1) */ }
    | collect_func
        { yyNode($$);  /* NewSqlFuncRef(28; fcollect_func $1) */ }
    | trim_func
        { yyNode($$);  /* NewSqlFuncRef(11; ftrim_func $1) */ }
    | KW_SET '(' compound_name ')'
        { yyNode($$);  /* NewSqlFuncRef(12; f_lit0 "(", f_lit1 ")", fcompound_name $3, f_RW_SET #SET) */ }
    | treat_func
        { yyNode($$);  /* NewSqlFuncRef(13; ftreat_func $1) */ }
    | CHR_etc_func
        { yyNode($$);  /* NewSqlFuncRef(14; fCHR_etc_func $1) */ }
    | group_1_func
        { yyNode($$);  /* NewSqlFuncRef(15; fgroup_1_func $1) */ }
    | compound_name '(' expr_s ')' sql_func_tail
        { yyNode($$);  /* NewSqlFuncRef(16; f_lit0 "(", f_lit1 ")", fcompound_name $1, fexpr_s $3, fsql_func_tail $5) */ }
    | compound_name dblink_name '(' expr_s ')' sql_func_tail
        { yyNode($$);  /* NewSqlFuncRef(16; f_lit0 "(", f_lit1 ")", fcompound_name $1, fexpr_s $4, fsql_func_tail $6, f_dblink_name $2) */ }
    | compound_name '(' ')' sql_func_tail
        { yyNode($$);  /* NewSqlFuncRef(17; f_lit0 "(", f_lit1 ")", fcompound_name $1, fsql_func_tail $4) */ }
    | compound_name dblink_name '(' ')' sql_func_tail
        { yyNode($$);  /* NewSqlFuncRef(17; f_lit0 "(", f_lit1 ")", fcompound_name $1, fsql_func_tail $5, f_dblink_name $2) */ }
    | xml_function
        { yyNode($$);  /* NewSqlFuncRef(18; fxml_function $1) */ }
    | xml_function '.' sql_func_ref
        { yyNode($$);  /* NewSqlFuncRef(19; f_lit3 ".", fsql_func_ref $3, fxml_function $1) */ }
    | xml_function '.' compound_name
        { yyNode($$);  /* NewSqlFuncRef(20; fcompound_name $3, f_lit3 ".", fxml_function $1) */ }
    | compound_name '.' xml_function
        { yyNode($$);  /* NewSqlFuncRef(21; fcompound_name $1, f_lit3 ".", fxml_function $3) */ }
    | compound_name '.' xml_function '.' sql_func_ref
        { yyNode($$);  /* NewSqlFuncRef(22; fcompound_name $1, f_lit3 ".", fsql_func_ref $5, fxml_function $3, f_lit4 ".") */ }
    | compound_name '.' xml_function '.' compound_name
        { yyNode($$);  /* NewSqlFuncRef(26; fcompound_name $1, f_lit3 ".", fxml_function $3, f_lit4 ".", fcompound_name_2 $5) */ }
    | prediction_funcs
        { yyNode($$);  /* NewSqlFuncRef(23; fprediction_funcs $1) */ }
    | cluster_funcs
        { yyNode($$);  /* NewSqlFuncRef(24; fcluster_funcs $1) */ }
    | feature_funcs
        { yyNode($$);  /* NewSqlFuncRef(25; ffeature_funcs $1) */ }
    | analytic_funcs
        { yyNode($$);  /* NewSqlFuncRef(27; fanalytic_funcs $1) */ }
    | all_any_some_cond
        { yyNode($$);  /* NewSqlFuncRef(29; fall_any_some_cond $1) */ }
    /* added: the SQL/JSON functions' arguments, as in JSON_VALUE(a, '$.x' RETURNING NUMBER
       NULL ON ERROR) and JSON_OBJECT(KEY 'a' VALUE b ABSENT ON NULL) */
    | compound_name '(' json_args ')' sql_func_tail
        { yyNode($$);  /* NewSqlFuncRef(30; f_lit0 "(", f_lit1 ")", fcompound_name $1, fjson_args $3, fsql_func_tail $5) */ }
    ;

json_args
    : expr_s json_clause_s
        { yyNode($$);  /* NewJsonArgs(nil, $1, $2) */ }
    | json_pair_s
        { yyNode($$);  /* NewJsonArgs($1, nil, nil) */ }
    ;

json_pair_s
    : json_pair
        { yyNode($$);  /* AppendJsonPairS(nil, $1) */ }
    | json_pair_s ',' json_pair
        { yyNode($$);  /* AppendJsonPairS($1, $3) */ }
    ;

json_pair
    : expr KW_VALUE expr
        { yyNode($$);  /* NewJsonPair(nil, $1, #VALUE, $3, nil) */ }
    | expr KW_VALUE expr json_clause_s
        { yyNode($$);  /* NewJsonPair(nil, $1, #VALUE, $3, $4) */ }
    | IDENTIFIER json_key KW_VALUE expr
        { yyNode($$);  /* NewJsonPair($1.text, $2, #VALUE, $4, nil) */ }
    | IDENTIFIER json_key KW_VALUE expr json_clause_s
        { yyNode($$);  /* NewJsonPair($1.text, $2, #VALUE, $4, $5) */ }
    ;

/* the key after KEY: a literal or a name, never "(", so that g(f(a, b)) stays a call */
json_key
    : literal
        { yyNode($$);  /* NewExpr(fprimary_expr NewPrimaryExpr(1; fatom NewAtom(0, nil, nil, nil, $1, nil, nil, nil))) */ }
    | compound_name
        { yyNode($$);  /* NewExpr(fprimary_expr NewPrimaryExpr(1; fatom NewAtom(0, nil, nil, $1, nil, nil, nil, nil))) */ }
    ;

json_clause_s
    : json_clause
        { yyNode($$);  /* AppendJsonClauseS(nil, $1) */ }
    | json_clause_s json_clause
        { yyNode($$);  /* AppendJsonClauseS($1, $2) */ }
    ;

json_clause
    : KW_RETURNING component_subtype_def
        { yyNode($$);  /* NewJsonClause(#RETURNING, 0, 0, nil, $2, nil, nil) */ }
    | KW_DEFAULT expr
        { yyNode($$);  /* NewJsonClause(0, #DEFAULT, 0, nil, nil, $2, nil) */ }
    | json_word
        { yyNode($$);  /* NewJsonClause(0, 0, 0, $1.text, nil, nil, nil) */ }
    ;

json_word
    : IDENTIFIER
        { $$ = $1; }
    | KW_NULL
        { $$ = $1; }
    | KW_EMPTY
        { $$ = $1; }
    | KW_ARRAY
        { $$ = $1; }
    | KW_OBJECT
        { $$ = $1; }
    | KW_ON
        { $$ = $1; }
    | KW_WITH
        { $$ = $1; }
    | KW_UNIQUE
        { $$ = $1; }
    ;

sql_func_tail
    : '.' sql_func_ref
        { yyNode($$);  /* NewSqlFuncTail(".", nil, 0, $2) */ }
    | '.' compound_name
        { yyNode($$);  /* NewSqlFuncTail(".", $2, 0, nil) */ }
    | %empty
        { yyNode($$);  /* NewSqlFuncTail(nil, nil, 1, nil) */ }
    ;

trim_func
    : KW_TRIM '(' expr ')'
        { yyNode($$);  /* NewTrimFunc("(", ")", $3, nil, 0, 0, 0, 0, #TRIM) */ }
    | KW_TRIM '(' expr KW_FROM expr ')'
        { yyNode($$);  /* NewTrimFunc("(", ")", $3, $5, 0, #FROM, 0, 0, #TRIM) */ }
    | KW_TRIM '(' KW_LEADING expr KW_FROM expr ')'
        { yyNode($$);  /* NewTrimFunc("(", ")", $4, $6, 0, #FROM, #LEADING, 0, #TRIM) */ }
    | KW_TRIM '(' KW_TRAILING expr KW_FROM expr ')'
        { yyNode($$);  /* NewTrimFunc("(", ")", $4, $6, 0, #FROM, 0, #TRAILING, #TRIM) */ }
    | KW_TRIM '(' KW_BOTH expr KW_FROM expr ')'
        { yyNode($$);  /* NewTrimFunc("(", ")", $4, $6, #BOTH, #FROM, 0, 0, #TRIM) */ }
    | KW_TRIM '(' KW_LEADING KW_FROM expr ')'
        { yyNode($$);  /* NewTrimFunc("(", ")", nil, $5, 0, #FROM, #LEADING, 0, #TRIM) */ }
    | KW_TRIM '(' KW_TRAILING KW_FROM expr ')'
        { yyNode($$);  /* NewTrimFunc("(", ")", nil, $5, 0, #FROM, 0, #TRAILING, #TRIM) */ }
    | KW_TRIM '(' KW_BOTH KW_FROM expr ')'
        { yyNode($$);  /* NewTrimFunc("(", ")", nil, $5, #BOTH, #FROM, 0, 0, #TRIM) */ }
    ;

cast_func
    : KW_CAST '(' primary_expr KW_AS component_subtype_def ')'
        { yyNode($$);  /* NewCastFunc("(", ")", nil, nil, $5, $3, nil, #AS, #CAST, 0) */ }
    | KW_CAST '(' '(' query_expr ')' KW_AS component_subtype_def ')'
        { yyNode($$);  /* NewCastFunc("(", ")", "(", ")", $7, nil, $4, #AS, #CAST, 0) */ }
    | KW_CAST '(' KW_MULTISET '(' query_expr ')' KW_AS component_subtype_def ')'
        { yyNode($$);  /* NewCastFunc("(", ")", "(", ")", $8, nil, $5, #AS, #CAST, #MULTISET) */ }
    ;

collect_func
    : KW_COLLECT '(' expression ')'
        { yyNode($$);  /* NewCollectFunc("(", ")", $3, nil, #COLLECT, 0, 0, 0, 0) */ }
    | KW_COLLECT '(' KW_DISTINCT expression ')'
        { yyNode($$);  /* NewCollectFunc("(", ")", $4, nil, #COLLECT, #DISTINCT, 0, 0, 0) */ }
    | KW_COLLECT '(' KW_UNIQUE expression ')'
        { yyNode($$);  /* NewCollectFunc("(", ")", $4, nil, #COLLECT, 0, #UNIQUE, 0, 0) */ }
    | KW_COLLECT '(' expression KW_ORDER KW_BY expression ')'
        { yyNode($$);  /* NewCollectFunc("(", ")", $3, $6, #COLLECT, 0, 0, #ORDER, #BY) */ }
    | KW_COLLECT '(' KW_DISTINCT expression KW_ORDER KW_BY expression ')'
        { yyNode($$);  /* NewCollectFunc("(", ")", $4, $7, #COLLECT, #DISTINCT, 0, #ORDER, #BY) */ }
    | KW_COLLECT '(' KW_UNIQUE expression KW_ORDER KW_BY expression ')'
        { yyNode($$);  /* NewCollectFunc("(", ")", $4, $7, #COLLECT, 0, #UNIQUE, #ORDER, #BY) */ }
    ;

prediction_funcs
    : prediction_func
        { yyNode($$);  /* NewPredictionFuncs(nil, nil, nil, $1, nil, nil) */ }
    | prediction_bounds_func
        { yyNode($$);  /* NewPredictionFuncs($1, nil, nil, nil, nil, nil) */ }
    | prediction_cost_func
        { yyNode($$);  /* NewPredictionFuncs(nil, $1, nil, nil, nil, nil) */ }
    | prediction_details_func
        { yyNode($$);  /* NewPredictionFuncs(nil, nil, $1, nil, nil, nil) */ }
    | prediction_probability
        { yyNode($$);  /* NewPredictionFuncs(nil, nil, nil, nil, $1, nil) */ }
    | prediction_set_func
        { yyNode($$);  /* NewPredictionFuncs(nil, nil, nil, nil, nil, $1) */ }
    ;

prediction_func
    : KW_PREDICTION '(' compound_name KW_USING selection ')'
        { yyNode($$);  /* NewPredictionFunc("(", ")", $3, nil, #PREDICTION, #USING, $5) */ }
    | KW_PREDICTION '(' compound_name cost_matrix_clause KW_USING selection ')'
        { yyNode($$);  /* NewPredictionFunc("(", ")", $3, $4, #PREDICTION, #USING, $6) */ }
    ;

cost_matrix_clause
    : KW_COST KW_MODEL
        { yyNode($$);  /* NewCostMatrixClause(nil, nil, nil, nil, 0, #COST, #MODEL, 0, nil, nil) */ }
    | KW_COST KW_MODEL KW_AUTO
        { yyNode($$);  /* NewCostMatrixClause(nil, nil, nil, nil, #AUTO, #COST, #MODEL, 0, nil, nil) */ }
    | KW_COST '(' expr_s ')' KW_VALUES '(' expr_ss ')'
        { yyNode($$);  /* NewCostMatrixClause("(", ")", $3, $7, 0, #COST, 0, #VALUES, "(", ")") */ }
    ;

prediction_cost_func
    : KW_PREDICTION_COST '(' compound_name ',' expr cost_matrix_clause KW_USING selection ')'
        { yyNode($$);  /* NewPredictionCostFunc("(", ")", ",", $3, $6, $5, #PREDICTION_COST, #USING, $8) */ }
    | KW_PREDICTION_COST '(' compound_name cost_matrix_clause KW_USING selection ')'
        { yyNode($$);  /* NewPredictionCostFunc("(", ")", nil, $3, $4, nil, #PREDICTION_COST, #USING, $6) */ }
    ;

prediction_bounds_func
    : KW_PREDICTION_BOUNDS '(' compound_name KW_USING selection ')' '.' KW_LOWER
        { yyNode($$);  /* NewPredictionBoundsFunc("(", ")", nil, ".", $3, nil, nil, #LOWER, #PREDICTION_BOUNDS, 0, #USING, $5, nil) */ }
    | KW_PREDICTION_BOUNDS '(' compound_name ',' literal KW_USING selection ')' '.' KW_LOWER
        { yyNode($$);  /* NewPredictionBoundsFunc("(", ")", ",", ".", $3, nil, $5, #LOWER, #PREDICTION_BOUNDS, 0, #USING, $7, nil) */ }
    | KW_PREDICTION_BOUNDS '(' compound_name ',' literal ',' expr KW_USING selection ')' '.' KW_LOWER
        { yyNode($$);  /* NewPredictionBoundsFunc("(", ")", ",", ".", $3, $7, $5, #LOWER, #PREDICTION_BOUNDS, 0, #USING, $9, ",") */ }
    | KW_PREDICTION_BOUNDS '(' compound_name KW_USING selection ')' '.' KW_UPPER
        { yyNode($$);  /* NewPredictionBoundsFunc("(", ")", nil, ".", $3, nil, nil, 0, #PREDICTION_BOUNDS, #UPPER, #USING, $5, nil) */ }
    | KW_PREDICTION_BOUNDS '(' compound_name ',' literal KW_USING selection ')' '.' KW_UPPER
        { yyNode($$);  /* NewPredictionBoundsFunc("(", ")", ",", ".", $3, nil, $5, 0, #PREDICTION_BOUNDS, #UPPER, #USING, $7, nil) */ }
    | KW_PREDICTION_BOUNDS '(' compound_name ',' literal ',' expr KW_USING selection ')' '.' KW_UPPER
        { yyNode($$);  /* NewPredictionBoundsFunc("(", ")", ",", ".", $3, $7, $5, 0, #PREDICTION_BOUNDS, #UPPER, #USING, $9, ",") */ }
    ;

prediction_details_func
    : KW_PREDICTION_DETAILS '(' compound_name KW_USING selection ')'
        { yyNode($$);  /* NewPredictionDetailsFunc("(", ")", $3, #PREDICTION_DETAILS, #USING, $5) */ }
    ;

prediction_probability
    : KW_PREDICTION_PROBABILITY '(' compound_name KW_USING selection ')'
        { yyNode($$);  /* NewPredictionProbability("(", ")", nil, $3, nil, #PREDICTION_PROBABILITY, #USING, $5) */ }
    | KW_PREDICTION_PROBABILITY '(' compound_name ',' expr KW_USING selection ')'
        { yyNode($$);  /* NewPredictionProbability("(", ")", ",", $3, $5, #PREDICTION_PROBABILITY, #USING, $7) */ }
    ;

prediction_set_func
    : KW_PREDICTION_SET '(' compound_name KW_USING selection ')'
        { yyNode($$);  /* NewPredictionSetFunc("(", ")", nil, $3, nil, nil, #PREDICTION_SET, #USING, $5, nil, nil) */ }
    | KW_PREDICTION_SET '(' compound_name cost_matrix_clause KW_USING selection ')'
        { yyNode($$);  /* NewPredictionSetFunc("(", ")", nil, $3, $4, nil, #PREDICTION_SET, #USING, $6, nil, nil) */ }
    | KW_PREDICTION_SET '(' compound_name ',' literal KW_USING selection ')'
        { yyNode($$);  /* NewPredictionSetFunc("(", ")", ",", $3, nil, $5, #PREDICTION_SET, #USING, $7, nil, nil) */ }
    | KW_PREDICTION_SET '(' compound_name ',' literal ',' literal KW_USING selection ')'
        { yyNode($$);  /* NewPredictionSetFunc("(", ")", ",", $3, nil, $5, #PREDICTION_SET, #USING, $9, ",", $7) */ }
    | KW_PREDICTION_SET '(' compound_name ',' literal cost_matrix_clause KW_USING selection ')'
        { yyNode($$);  /* NewPredictionSetFunc("(", ")", ",", $3, $6, $5, #PREDICTION_SET, #USING, $8, nil, nil) */ }
    | KW_PREDICTION_SET '(' compound_name ',' literal ',' literal cost_matrix_clause KW_USING selection ')'
        { yyNode($$);  /* NewPredictionSetFunc("(", ")", ",", $3, $8, $5, #PREDICTION_SET, #USING, $10, ",", $7) */ }
    ;

cluster_funcs
    : cluster_id_func
        { yyNode($$);  /* NewClusterFuncs($1, nil, nil) */ }
    | cluster_probability_func
        { yyNode($$);  /* NewClusterFuncs(nil, $1, nil) */ }
    | cluster_set_func
        { yyNode($$);  /* NewClusterFuncs(nil, nil, $1) */ }
    ;

feature_funcs
    : feature_id_func
        { yyNode($$);  /* NewFeatureFuncs($1, nil, nil) */ }
    | feature_set_func
        { yyNode($$);  /* NewFeatureFuncs(nil, $1, nil) */ }
    | feature_value_func
        { yyNode($$);  /* NewFeatureFuncs(nil, nil, $1) */ }
    ;

cluster_id_func
    : KW_CLUSTER_ID '(' compound_name KW_USING selection ')'
        { yyNode($$);  /* NewClusterIdFunc("(", ")", $3, #CLUSTER_ID, #USING, $5) */ }
    ;

cluster_probability_func
    : KW_CLUSTER_PROBABILITY '(' compound_name KW_USING selection ')'
        { yyNode($$);  /* NewClusterProbabilityFunc("(", ")", nil, $3, nil, #CLUSTER_PROBABILITY, #USING, $5) */ }
    | KW_CLUSTER_PROBABILITY '(' compound_name ',' expr KW_USING selection ')'
        { yyNode($$);  /* NewClusterProbabilityFunc("(", ")", ",", $3, $5, #CLUSTER_PROBABILITY, #USING, $7) */ }
    ;

cluster_set_func
    : KW_CLUSTER_SET '(' compound_name KW_USING selection ')'
        { yyNode($$);  /* NewClusterSetFunc("(", ")", nil, $3, nil, #CLUSTER_SET, #USING, $5, nil, nil) */ }
    | KW_CLUSTER_SET '(' compound_name ',' literal KW_USING selection ')'
        { yyNode($$);  /* NewClusterSetFunc("(", ")", ",", $3, $5, #CLUSTER_SET, #USING, $7, nil, nil) */ }
    | KW_CLUSTER_SET '(' compound_name ',' literal ',' literal KW_USING selection ')'
        { yyNode($$);  /* NewClusterSetFunc("(", ")", ",", $3, $5, #CLUSTER_SET, #USING, $9, $7, ",") */ }
    ;

feature_id_func
    : KW_FEATURE_ID '(' compound_name KW_USING selection ')'
        { yyNode($$);  /* NewFeatureIdFunc("(", ")", $3, #FEATURE_ID, #USING, $5) */ }
    ;

feature_set_func
    : KW_FEATURE_SET '(' compound_name KW_USING selection ')'
        { yyNode($$);  /* NewFeatureSetFunc("(", ")", nil, $3, nil, #FEATURE_SET, #USING, $5, nil, nil) */ }
    | KW_FEATURE_SET '(' compound_name ',' literal KW_USING selection ')'
        { yyNode($$);  /* NewFeatureSetFunc("(", ")", ",", $3, $5, #FEATURE_SET, #USING, $7, nil, nil) */ }
    | KW_FEATURE_SET '(' compound_name ',' literal ',' literal KW_USING selection ')'
        { yyNode($$);  /* NewFeatureSetFunc("(", ")", ",", $3, $5, #FEATURE_SET, #USING, $9, $7, ",") */ }
    ;

feature_value_func
    : KW_FEATURE_VALUE '(' compound_name KW_USING selection ')'
        { yyNode($$);  /* NewFeatureValueFunc("(", ")", nil, $3, nil, #FEATURE_VALUE, #USING, $5) */ }
    | KW_FEATURE_VALUE '(' compound_name ',' expr KW_USING selection ')'
        { yyNode($$);  /* NewFeatureValueFunc("(", ")", ",", $3, $5, #FEATURE_VALUE, #USING, $7) */ }
    ;

analytic_funcs
    : KW_FIRST_VALUE analytic_func_tail
        { yyNode($$);  /* NewAnalyticFuncs(#FIRST_VALUE, 0, 0, 0, $2) */ }
    | KW_LAST_VALUE analytic_func_tail
        { yyNode($$);  /* NewAnalyticFuncs(0, #LAST_VALUE, 0, 0, $2) */ }
    | KW_LEAD analytic_func_tail
        { yyNode($$);  /* NewAnalyticFuncs(0, 0, #LEAD, 0, $2) */ }
    | KW_LAG analytic_func_tail
        { yyNode($$);  /* NewAnalyticFuncs(0, 0, 0, #LAG, $2) */ }
    ;

analytic_func_tail
    : '(' expr ')'
        { yyNode($$);  /* NewAnalyticFuncTail(1, "(", ")", nil, nil, $2, nil, nil, 0, 0, 0) */ }
    | '(' expr ',' expr ')'
        { yyNode($$);  /* NewAnalyticFuncTail(1, "(", ")", ",", nil, $2, $4, nil, 0, 0, 0) */ }
    | '(' expr ',' expr ',' expr ')'
        { yyNode($$);  /* NewAnalyticFuncTail(1, "(", ")", ",", ",", $2, $4, $6, 0, 0, 0) */ }
    | '(' expr ')' KW_RESPECT KW_NULLS
        { yyNode($$);  /* NewAnalyticFuncTail(1, "(", ")", nil, nil, $2, nil, nil, #RESPECT, 0, #NULLS) */ }
    | '(' expr ',' expr ')' KW_RESPECT KW_NULLS
        { yyNode($$);  /* NewAnalyticFuncTail(1, "(", ")", ",", nil, $2, $4, nil, #RESPECT, 0, #NULLS) */ }
    | '(' expr ',' expr ',' expr ')' KW_RESPECT KW_NULLS
        { yyNode($$);  /* NewAnalyticFuncTail(1, "(", ")", ",", ",", $2, $4, $6, #RESPECT, 0, #NULLS) */ }
    | '(' expr ')' KW_IGNORE KW_NULLS
        { yyNode($$);  /* NewAnalyticFuncTail(1, "(", ")", nil, nil, $2, nil, nil, 0, #IGNORE, #NULLS) */ }
    | '(' expr ',' expr ')' KW_IGNORE KW_NULLS
        { yyNode($$);  /* NewAnalyticFuncTail(1, "(", ")", ",", nil, $2, $4, nil, 0, #IGNORE, #NULLS) */ }
    | '(' expr ',' expr ',' expr ')' KW_IGNORE KW_NULLS
        { yyNode($$);  /* NewAnalyticFuncTail(1, "(", ")", ",", ",", $2, $4, $6, 0, #IGNORE, #NULLS) */ }
    | '(' expr KW_RESPECT KW_NULLS ')'
        { yyNode($$);  /* NewAnalyticFuncTail(2, "(", ")", nil, nil, $2, nil, nil, #RESPECT, 0, #NULLS) */ }
    | '(' expr KW_RESPECT KW_NULLS ',' expr ')'
        { yyNode($$);  /* NewAnalyticFuncTail(2, "(", ")", ",", nil, $2, $6, nil, #RESPECT, 0, #NULLS) */ }
    | '(' expr KW_RESPECT KW_NULLS ',' expr ',' expr ')'
        { yyNode($$);  /* NewAnalyticFuncTail(2, "(", ")", ",", ",", $2, $6, $8, #RESPECT, 0, #NULLS) */ }
    | '(' expr KW_IGNORE KW_NULLS ')'
        { yyNode($$);  /* NewAnalyticFuncTail(2, "(", ")", nil, nil, $2, nil, nil, 0, #IGNORE, #NULLS) */ }
    | '(' expr KW_IGNORE KW_NULLS ',' expr ')'
        { yyNode($$);  /* NewAnalyticFuncTail(2, "(", ")", ",", nil, $2, $6, nil, 0, #IGNORE, #NULLS) */ }
    | '(' expr KW_IGNORE KW_NULLS ',' expr ',' expr ')'
        { yyNode($$);  /* NewAnalyticFuncTail(2, "(", ")", ",", ",", $2, $6, $8, 0, #IGNORE, #NULLS) */ }
    ;

xml_function
    : xmlAGG_func
        { yyNode($$);  /* NewXmlFunction($1, nil×13) */ }
    | xmlCAST_func
        { yyNode($$);  /* NewXmlFunction(nil, $1, nil×12) */ }
    | xmlCOLATTVAL_func
        { yyNode($$);  /* NewXmlFunction(nil×2, $1, nil×11) */ }
    | xmlELEMENT_func
        { yyNode($$);  /* NewXmlFunction(nil×4, $1, nil×9) */ }
    | xmlEXISTS_func
        { yyNode($$);  /* NewXmlFunction(nil×5, $1, nil×8) */ }
    | xmlFOREST_func
        { yyNode($$);  /* NewXmlFunction(nil×7, $1, nil×6) */ }
    | xmlPARSE_func
        { yyNode($$);  /* NewXmlFunction(nil×8, $1, nil×5) */ }
    | xmlPI_func
        { yyNode($$);  /* NewXmlFunction(nil×9, $1, nil×4) */ }
    | xmlQUERY_func
        { yyNode($$);  /* NewXmlFunction(nil×10, $1, nil×3) */ }
    | xmlROOT_func
        { yyNode($$);  /* NewXmlFunction(nil×11, $1, nil×2) */ }
    | xmlSERIALIZE_func
        { yyNode($$);  /* NewXmlFunction(nil×12, $1, nil) */ }
    | xmlTABLE_func
        { yyNode($$);  /* NewXmlFunction(nil×13, $1) */ }
    | xmlCONCAT_func
        { yyNode($$);  /* NewXmlFunction(nil×3, $1, nil×10) */ }
    | xmlEXTRACT_func
        { yyNode($$);  /* NewXmlFunction(nil×6, $1, nil×7) */ }
    ;

xmlAGG_func
    : KW_XMLAGG '(' expression ')'
        { yyNode($$);  /* NewXmlAGGFunc("(", ")", $3, nil, 0, 0, #XMLAGG) */ }
    | KW_XMLAGG '(' expression KW_ORDER KW_BY expression2_s ')'
        { yyNode($$);  /* NewXmlAGGFunc("(", ")", $3, $6, #BY, #ORDER, #XMLAGG) */ }
    ;

xmlCAST_func
    : KW_XMLCAST '(' expression KW_AS component_subtype_def ')'
        { yyNode($$);  /* NewXmlCASTFunc("(", ")", $5, $3, #AS, #XMLCAST) */ }
    ;

xmlCOLATTVAL_func
    : KW_XMLCOLATTVAL '(' value_expr_list2 ')'
        { yyNode($$);  /* NewXmlCOLATTVALFunc("(", ")", #XMLCOLATTVAL, $3) */ }
    ;

xmlELEMENT_func
    : KW_XMLELEMENT '(' entity_escaping_opt name_evalname xmlelement_tail ')'
        { yyNode($$);  /* NewXmlELEMENTFunc("(", ")", $3, $4, #XMLELEMENT, $5) */ }
    | KW_XMLELEMENT '(' entity_escaping_opt name_evalname ')'
        { yyNode($$);  /* NewXmlELEMENTFunc("(", ")", $3, $4, #XMLELEMENT, nil) */ }
    ;

entity_escaping_opt
    : %empty
        { yyNode($$);  /* NewEntityEscapingOpt(1, nil) */ }
    | entity_escaping
        { yyNode($$);  /* NewEntityEscapingOpt(0, $1) */ }
    ;

entity_escaping
    : KW_ENTITYESCAPING
        { yyNode($$);  /* NewEntityEscaping(#ENTITYESCAPING, 0) */ }
    | KW_NOENTITYESCAPING
        { yyNode($$);  /* NewEntityEscaping(0, #NOENTITYESCAPING) */ }
    ;

name_evalname
    : xml_identifier
        { yyNode($$);  /* NewNameEvalname(nil, 0, 0, $1) */ }
    | KW_NAME xml_identifier
        { yyNode($$);  /* NewNameEvalname(nil, 0, #NAME, $2) */ }
    | KW_EVALNAME expression
        { yyNode($$);  /* NewNameEvalname($2, #EVALNAME, 0, nil) */ }
    ;

xml_identifier
    : plsql_identifier
        { yyNode($$);  /* NewXmlIdentifier($1.text, nil) */ }
    | SQ_STRING
        { yyNode($$);  /* NewXmlIdentifier(nil, $1.text) */ }
    | CHARACTER_LITERAL
        { yyNode($$);  /* NewXmlIdentifier(nil, $1.text) */ }
    ;

xmlelement_tail
    : ',' value_expr_list
        { yyNode($$);  /* NewXmlelementTail(1, ",", 0, $2, nil, nil) */ }
    | ',' XML_attributes_clause ',' value_expr_list
        { yyNode($$);  /* NewXmlelementTail(2, ",", 0, $4, $2, ",") */ }
    | ',' XML_attributes_clause
        { yyNode($$);  /* NewXmlelementTail(3, ",", 0, nil, $2, nil) */ }
    | ',' value_expr_list ',' XML_attributes_clause
        { yyNode($$);  /* NewXmlelementTail(4, ",", 0, $2, $4, ",") */ }
    ;

value_expr_list
    : value_expr_alias
        { yyNode($$);  /* AppendValueExprList(nil, $1) */ }
    | value_expr_list ',' value_expr_alias
        { yyNode($$);  /* AppendValueExprList($1, $3) */ }
    ;

value_expr_alias
    : expression KW_AS column_alias_identifier
        { yyNode($$);  /* NewValueExprAlias($1, #AS, $3.text) */ }
    | expression column_alias_identifier
        { yyNode($$);  /* NewValueExprAlias($1, 0, $2.text) */ }
    | expression
        { yyNode($$);  /* NewValueExprAlias($1, 0, nil) */ }
    ;

XML_attributes_clause
    : KW_XMLATTRIBUTES '(' entity_escaping_opt schemacheck_opt value_expr_list2 ')'
        { yyNode($$);  /* NewXMLAttributesClause("(", ")", $3, #XMLATTRIBUTES, $4, $5) */ }
    | KW_XMLATTRIBUTES '(' ')'
        { yyNode($$);  /* NewXMLAttributesClause("(", ")", nil, #XMLATTRIBUTES, nil, nil) */ }
    ;

schemacheck_opt
    : KW_SCHEMACHECK
        { yyNode($$);  /* NewSchemacheckOpt(0, 0, #SCHEMACHECK) */ }
    | KW_NOSCHEMACHECK
        { yyNode($$);  /* NewSchemacheckOpt(0, #NOSCHEMACHECK, 0) */ }
    | %empty
        { yyNode($$);  /* NewSchemacheckOpt(1, 0, 0) */ }
    ;

value_expr_list2
    : value_expr_alias2
        { yyNode($$);  /* AppendValueExprList2(nil, $1) */ }
    | value_expr_list2 ',' value_expr_alias2
        { yyNode($$);  /* AppendValueExprList2($1, $3) */ }
    ;

value_expr_alias2
    : value_expr_alias
        { yyNode($$);  /* NewValueExprAlias2(nil, 0, 0, $1, nil) */ }
    | expression KW_AS KW_EVALNAME expression
        { yyNode($$);  /* NewValueExprAlias2($1, #AS, #EVALNAME, nil, $4) */ }
    ;

xmlEXISTS_func
    : KW_XMLEXISTS '(' expression ')'
        { yyNode($$);  /* NewXmlEXISTSFunc("(", ")", $3, #XMLEXISTS, nil) */ }
    | KW_XMLEXISTS '(' expression xml_passing_clause ')'
        { yyNode($$);  /* NewXmlEXISTSFunc("(", ")", $3, #XMLEXISTS, $4) */ }
    ;

xml_passing_clause
    : KW_PASSING value_expr_list
        { yyNode($$);  /* NewXmlPassingClause(0, #PASSING, 0, $2) */ }
    | KW_PASSING KW_BY KW_VALUE value_expr_list
        { yyNode($$);  /* NewXmlPassingClause(#BY, #PASSING, #VALUE, $4) */ }
    ;

xmlFOREST_func
    : KW_XMLFOREST '(' value_expr_list2 ')'
        { yyNode($$);  /* NewXmlFORESTFunc("(", ")", #XMLFOREST, $3) */ }
    | KW_XMLFOREST '(' ')'
        { yyNode($$);  /* NewXmlFORESTFunc("(", ")", #XMLFOREST, nil) */ }
    ;

xmlPARSE_func
    : KW_XMLPARSE '(' KW_DOCUMENT expression ')'
        { yyNode($$);  /* NewXmlPARSEFunc("(", ")", $4, 0, #DOCUMENT, 0, #XMLPARSE) */ }
    | KW_XMLPARSE '(' KW_DOCUMENT expression KW_WELLFORMED ')'
        { yyNode($$);  /* NewXmlPARSEFunc("(", ")", $4, 0, #DOCUMENT, #WELLFORMED, #XMLPARSE) */ }
    | KW_XMLPARSE '(' KW_CONTENT expression ')'
        { yyNode($$);  /* NewXmlPARSEFunc("(", ")", $4, #CONTENT, 0, 0, #XMLPARSE) */ }
    | KW_XMLPARSE '(' KW_CONTENT expression KW_WELLFORMED ')'
        { yyNode($$);  /* NewXmlPARSEFunc("(", ")", $4, #CONTENT, 0, #WELLFORMED, #XMLPARSE) */ }
    ;

xmlPI_func
    : KW_XMLPI '(' name_evalname ')'
        { yyNode($$);  /* NewXmlPIFunc("(", ")", nil, nil, $3, #XMLPI) */ }
    | KW_XMLPI '(' name_evalname ',' expression ')'
        { yyNode($$);  /* NewXmlPIFunc("(", ")", ",", $5, $3, #XMLPI) */ }
    ;

xmlQUERY_func
    : KW_XMLQUERY '(' expression KW_RETURNING KW_CONTENT ')'
        { yyNode($$);  /* NewXmlQUERYFunc("(", ")", $3, #CONTENT, 0, 0, 0, #RETURNING, #XMLQUERY, nil) */ }
    | KW_XMLQUERY '(' expression xml_passing_clause KW_RETURNING KW_CONTENT ')'
        { yyNode($$);  /* NewXmlQUERYFunc("(", ")", $3, #CONTENT, 0, 0, 0, #RETURNING, #XMLQUERY, $4) */ }
    | KW_XMLQUERY '(' expression KW_RETURNING KW_CONTENT KW_NULL KW_ON KW_EMPTY ')'
        { yyNode($$);  /* NewXmlQUERYFunc("(", ")", $3, #CONTENT, #EMPTY, #NULL, #ON, #RETURNING, #XMLQUERY, nil) */ }
    | KW_XMLQUERY '(' expression xml_passing_clause KW_RETURNING KW_CONTENT KW_NULL KW_ON KW_EMPTY ')'
        { yyNode($$);  /* NewXmlQUERYFunc("(", ")", $3, #CONTENT, #EMPTY, #NULL, #ON, #RETURNING, #XMLQUERY, $4) */ }
    ;

xmlROOT_func
    : KW_XMLROOT '(' expression ',' KW_VERSION expression xmlROOT_tail_opt ')'
        { yyNode($$);  /* NewXmlROOTFunc("(", ")", ",", $3, 0, 0, #VERSION, #XMLROOT, $7, $6) */ }
    | KW_XMLROOT '(' expression ',' KW_VERSION KW_NO KW_VALUE xmlROOT_tail_opt ')'
        { yyNode($$);  /* NewXmlROOTFunc("(", ")", ",", $3, #NO, #VALUE, #VERSION, #XMLROOT, $8, nil) */ }
    ;

xmlROOT_tail_opt
    : %empty
        { yyNode($$);  /* NewXmlROOTTailOpt(nil, 1, 0, 0, 0, 0) */ }
    | ',' KW_STANDALONE KW_YES
        { yyNode($$);  /* NewXmlROOTTailOpt(",", 0, 0, #STANDALONE, 0, #YES) */ }
    | ',' KW_STANDALONE KW_NO
        { yyNode($$);  /* NewXmlROOTTailOpt(",", 0, #NO, #STANDALONE, 0, 0) */ }
    | ',' KW_STANDALONE KW_NO KW_VALUE
        { yyNode($$);  /* NewXmlROOTTailOpt(",", 0, #NO, #STANDALONE, #VALUE, 0) */ }
    ;

xmlSERIALIZE_func
    : KW_XMLSERIALIZE '(' KW_DOCUMENT expression xmlSERIALIZE_tail_opt ')'
        { yyNode($$);  /* NewXmlSERIALIZEFunc("(", ")", nil, $4, 0, 0, #DOCUMENT, #XMLSERIALIZE, $5) */ }
    | KW_XMLSERIALIZE '(' KW_DOCUMENT expression KW_AS component_subtype_def xmlSERIALIZE_tail_opt ')'
        { yyNode($$);  /* NewXmlSERIALIZEFunc("(", ")", $6, $4, #AS, 0, #DOCUMENT, #XMLSERIALIZE, $7) */ }
    | KW_XMLSERIALIZE '(' KW_CONTENT expression xmlSERIALIZE_tail_opt ')'
        { yyNode($$);  /* NewXmlSERIALIZEFunc("(", ")", nil, $4, 0, #CONTENT, 0, #XMLSERIALIZE, $5) */ }
    | KW_XMLSERIALIZE '(' KW_CONTENT expression KW_AS component_subtype_def xmlSERIALIZE_tail_opt ')'
        { yyNode($$);  /* NewXmlSERIALIZEFunc("(", ")", $6, $4, #AS, #CONTENT, 0, #XMLSERIALIZE, $7) */ }
    ;

xmlSERIALIZE_tail_opt
    : %empty
        { yyNode($$);  /* NewXmlSERIALIZETailOpt(1, nil) */ }
    | xmlSERIALIZE_tail_list
        { yyNode($$);  /* NewXmlSERIALIZETailOpt(0, $1) */ }
    ;

xmlSERIALIZE_tail_list
    : xmlSERIALIZE_tail_item
        { yyNode($$);  /* AppendXmlSERIALIZETailList(nil, $1) */ }
    | xmlSERIALIZE_tail_list xmlSERIALIZE_tail_item
        { yyNode($$);  /* AppendXmlSERIALIZETailList($1, $2) */ }
    ;

xmlSERIALIZE_tail_item
    : KW_ENCODING expression
        { yyNode($$);  /* NewXmlSERIALIZETailItem(1, nil, $2, 0, #ENCODING, 0, 0, 0, 0, 0, 0, nil) */ }
    | KW_VERSION xml_identifier
        { yyNode($$);  /* NewXmlSERIALIZETailItem(2, nil, nil, 0, 0, 0, 0, 0, 0, 0, #VERSION, $2) */ }
    | KW_NO KW_INDENT
        { yyNode($$);  /* NewXmlSERIALIZETailItem(3, nil, nil, 0, 0, 0, #INDENT, #NO, 0, 0, 0, nil) */ }
    | KW_INDENT
        { yyNode($$);  /* NewXmlSERIALIZETailItem(4, nil, nil, 0, 0, 0, #INDENT, 0, 0, 0, 0, nil) */ }
    | KW_INDENT KW_SIZE '=' expression
        { yyNode($$);  /* NewXmlSERIALIZETailItem(5, "=", $4, 0, 0, 0, #INDENT, 0, 0, #SIZE, 0, nil) */ }
    | KW_HIDE KW_DEFAULT
        { yyNode($$);  /* NewXmlSERIALIZETailItem(6, nil, nil, #DEFAULT, 0, #HIDE, 0, 0, 0, 0, 0, nil) */ }
    | KW_SHOW KW_DEFAULT
        { yyNode($$);  /* NewXmlSERIALIZETailItem(7, nil, nil, #DEFAULT, 0, 0, 0, 0, #SHOW, 0, 0, nil) */ }
    | KW_HIDE IDENTIFIER
        { yyNode($$); yyExpectWord($2, u"DEFAULTS");  /* NewXmlSERIALIZETailItem(6, $2.text, nil, 0, 0, #HIDE, 0, 0, 0, 0, 0, nil) */ }
    | KW_SHOW IDENTIFIER
        { yyNode($$); yyExpectWord($2, u"DEFAULTS");  /* NewXmlSERIALIZETailItem(7, $2.text, nil, 0, 0, 0, 0, 0, #SHOW, 0, 0, nil) */ }
    ;

xmlTABLE_func
    : KW_XMLTABLE '(' xml_identifier XMLTABLE_options ')'
        { yyNode($$);  /* NewXmlTABLEFunc("(", ")", nil, $3, #XMLTABLE, nil, $4) */ }
    | KW_XMLTABLE '(' XMLnamespaces_clause ',' xml_identifier XMLTABLE_options ')'
        { yyNode($$);  /* NewXmlTABLEFunc("(", ")", ",", $5, #XMLTABLE, $3, $6) */ }
    ;

XMLnamespaces_clause
    : KW_XMLNAMESPACES '(' ')'
        { yyNode($$);  /* NewXMLnamespacesClause("(", ")", #XMLNAMESPACES, nil) */ }
    | KW_XMLNAMESPACES '(' xml_namespaces_decl_list ')'
        { yyNode($$);  /* NewXMLnamespacesClause("(", ")", #XMLNAMESPACES, $3) */ }
    ;

xml_namespaces_decl_list
    : xml_namespaces_decl
        { yyNode($$);  /* AppendXmlNamespacesDeclList(nil, $1) */ }
    | xml_namespaces_decl_list ',' xml_namespaces_decl
        { yyNode($$);  /* AppendXmlNamespacesDeclList($1, $3) */ }
    ;

xml_namespaces_decl
    : value_expr_alias
        { yyNode($$);  /* NewXmlNamespacesDecl($1, nil) */ }
    | KW_DEFAULT xml_identifier
        { yyNode($$);  /* NewXmlNamespacesDecl(nil, $2) */ }
    ;

XMLTABLE_options
    : %empty
        { yyNode($$);  /* NewXMLTABLEOptions(1, 0, nil, nil) */ }
    | xml_passing_clause
        { yyNode($$);  /* NewXMLTABLEOptions(0, 0, $1, nil) */ }
    | KW_COLUMNS XML_table_column_s
        { yyNode($$);  /* NewXMLTABLEOptions(0, #COLUMNS, nil, $2) */ }
    | xml_passing_clause KW_COLUMNS XML_table_column_s
        { yyNode($$);  /* NewXMLTABLEOptions(0, #COLUMNS, $1, $3) */ }
    ;

XML_table_column_s
    : XML_table_column
        { yyNode($$);  /* AppendXMLTableColumnS(nil, $1) */ }
    | XML_table_column_s ',' XML_table_column
        { yyNode($$);  /* AppendXMLTableColumnS($1, $3) */ }
    ;

XML_table_column
    : xml_identifier KW_FOR KW_ORDINALITY
        { yyNode($$);  /* NewXMLTableColumn(1, nil, nil, 0, #FOR, #ORDINALITY, 0, $1, nil) */ }
    | xml_identifier component_subtype_def
        { yyNode($$);  /* NewXMLTableColumn(2, $2, nil, 0, 0, 0, 0, $1, nil) */ }
    | xml_identifier KW_PATH xml_identifier
        { yyNode($$);  /* NewXMLTableColumn(3, nil, nil, 0, 0, 0, #PATH, $1, $3) */ }
    | xml_identifier component_subtype_def KW_PATH xml_identifier
        { yyNode($$);  /* NewXMLTableColumn(3, $2, nil, 0, 0, 0, #PATH, $1, $4) */ }
    | xml_identifier component_subtype_def KW_DEFAULT expression
        { yyNode($$);  /* NewXMLTableColumn(4, $2, $4, #DEFAULT, 0, 0, 0, $1, nil) */ }
    | xml_identifier component_subtype_def KW_PATH xml_identifier KW_DEFAULT expression
        { yyNode($$);  /* NewXMLTableColumn(5, $2, $6, #DEFAULT, 0, 0, #PATH, $1, $4) */ }
    | xml_identifier component_subtype_def KW_DEFAULT expression KW_PATH xml_identifier
        { yyNode($$);  /* NewXMLTableColumn(6, $2, $4, #DEFAULT, 0, 0, #PATH, $1, $6) */ }
    ;

xmlCONCAT_func
    : KW_XMLCONCAT '(' value_expr_list ')'
        { yyNode($$);  /* NewXmlCONCATFunc("(", ")", #XMLCONCAT, $3) */ }
    ;

xmlEXTRACT_func
    : KW_EXTRACT '(' value_expr_list ')'
        { yyNode($$);  /* NewXmlEXTRACTFunc("(", ")", #EXTRACT, $3) */ }
    ;

update_statement
    : KW_UPDATE table_range t_alias KW_SET assignment_list where_opt returning_opt error_logging_opt
        { yyNode($$);  /* NewUpdateStatement(nil, nil, $5, $7, 0, #SET, #UPDATE, $3, $2, nil, nil, $6, $8) */ }
    | KW_UPDATE the_clause t_alias KW_SET assignment_list where_opt returning_opt error_logging_opt
        { yyNode($$);  /* NewUpdateStatement(nil, nil, $5, $7, 0, #SET, #UPDATE, $3, nil, $2, nil, $6, $8) */ }
    | KW_UPDATE KW_ONLY '(' table_range ')' t_alias KW_SET assignment_list where_opt returning_opt error_logging_opt
        { yyNode($$);  /* NewUpdateStatement("(", ")", $8, $10, #ONLY, #SET, #UPDATE, $6, $4, nil, nil, $9, $11) */ }
    | KW_UPDATE table_range t_alias KW_SET upd_value2 where_opt returning_opt error_logging_opt
        { yyNode($$);  /* NewUpdateStatement(nil, nil, nil, $7, 0, #SET, #UPDATE, $3, $2, nil, $5, $6, $8) */ }
    | KW_UPDATE the_clause t_alias KW_SET upd_value2 where_opt returning_opt error_logging_opt
        { yyNode($$);  /* NewUpdateStatement(nil, nil, nil, $7, 0, #SET, #UPDATE, $3, nil, $2, $5, $6, $8) */ }
    | KW_UPDATE KW_ONLY '(' table_range ')' t_alias KW_SET upd_value2 where_opt returning_opt error_logging_opt
        { yyNode($$);  /* NewUpdateStatement("(", ")", nil, $10, #ONLY, #SET, #UPDATE, $6, $4, nil, $8, $9, $11) */ }
    ;

upd_value2
    : KW_VALUE '(' compound_name ')' '=' expr
        { yyNode($$);  /* NewUpdValue2("(", ")", "=", $3, $6, nil, #VALUE) */ }
    ;

assignment2
    : compound_name '=' expr
        { yyNode($$);  /* NewAssignment2(nil, nil, "=", nil, $1, $3, nil) */ }
    | '(' compound_name ')' '=' expr
        { yyNode($$);  /* NewAssignment2("(", ")", "=", nil, $2, $5, nil) */ }
    | '(' c_name_list ')' '=' query_expr
        { yyNode($$);  /* NewAssignment2("(", ")", "=", $2, nil, nil, $5) */ }
    ;

assignment_list
    : assignment2
        { yyNode($$);  /* AppendAssignmentList(nil, $1) */ }
    | assignment_list ',' assignment2
        { yyNode($$);  /* AppendAssignmentList($1, $3) */ }
    ;

order_update_opt
    : %empty
        { yyNode($$);  /* NewOrderUpdateOpt(1, nil, nil) */ }
    | order_update
        { yyNode($$);  /* NewOrderUpdateOpt(0, $1, nil) */ }
    | order_update row_limiting_clause
        { yyNode($$);  /* NewOrderUpdateOpt(0, $1, $2) */ }
    | row_limiting_clause
        { yyNode($$);  /* NewOrderUpdateOpt(0, nil, $1) */ }
    ;

order_update
    : order_by_clause
        { yyNode($$);  /* NewOrderUpdate(nil, $1, 1) */ }
    | for_update_clause
        { yyNode($$);  /* NewOrderUpdate($1, nil, 2) */ }
    | order_by_clause for_update_clause
        { yyNode($$);  /* NewOrderUpdate($2, $1, 3) */ }
    | for_update_clause order_by_clause
        { yyNode($$);  /* NewOrderUpdate($1, $2, 4) */ }
    ;

order_by_clause
    : KW_ORDER KW_BY expr2_s
        { yyNode($$);  /* NewOrderByClause($3, #BY, #ORDER, 0) */ }
    | KW_ORDER KW_SIBLINGS KW_BY expr2_s
        { yyNode($$);  /* NewOrderByClause($4, #BY, #ORDER, #SIBLINGS) */ }
    ;

expr2
    : expr nulls_opt
        { yyNode($$);  /* NewExpr2($1, 0, 0, $2) */ }
    | expr KW_ASC nulls_opt
        { yyNode($$);  /* NewExpr2($1, #ASC, 0, $3) */ }
    | expr KW_DESC nulls_opt
        { yyNode($$);  /* NewExpr2($1, 0, #DESC, $3) */ }
    ;

nulls_opt
    : %empty
        { yyNode($$);  /* NewNullsOpt(1, 0, 0, 0) */ }
    | KW_NULLS KW_FIRST
        { yyNode($$);  /* NewNullsOpt(0, #FIRST, 0, #NULLS) */ }
    | KW_NULLS KW_LAST
        { yyNode($$);  /* NewNullsOpt(0, 0, #LAST, #NULLS) */ }
    ;

expr2_s
    : expr2
        { yyNode($$);  /* AppendExpr2S(nil, $1) */ }
    | expr2_s ',' expr2
        { yyNode($$);  /* AppendExpr2S($1, $3) */ }
    ;

for_update_clause
    : KW_FOR KW_UPDATE KW_OF c_name_list nowait_opt
        { yyNode($$);  /* NewForUpdateClause($4, $5, #FOR, #OF, #UPDATE) */ }
    | KW_FOR KW_UPDATE nowait_opt
        { yyNode($$);  /* NewForUpdateClause(nil, $3, #FOR, 0, #UPDATE) */ }
    | KW_FOR KW_UPDATE KW_OF c_name_list
        { yyNode($$);  /* NewForUpdateClause($4, nil, #FOR, #OF, #UPDATE) */ }
    | KW_FOR KW_UPDATE
        { yyNode($$);  /* NewForUpdateClause(nil, nil, #FOR, 0, #UPDATE) */ }
    ;

nowait_opt
    : KW_NOWAIT
        { yyNode($$);  /* NewNowaitOpt(0, #NOWAIT, nil, 0, 0, 0) */ }
    | KW_NOWAIT KW_SKIP KW_LOCKED
        { yyNode($$);  /* NewNowaitOpt(0, #NOWAIT, nil, 0, #SKIP, #LOCKED) */ }
    | KW_WAIT expr
        { yyNode($$);  /* NewNowaitOpt(0, 0, $2, #WAIT, 0, 0) */ }
    | KW_WAIT expr KW_SKIP KW_LOCKED
        { yyNode($$);  /* NewNowaitOpt(0, 0, $2, #WAIT, #SKIP, #LOCKED) */ }
    | KW_SKIP KW_LOCKED
        { yyNode($$);  /* NewNowaitOpt(0, 0, nil, 0, #SKIP, #LOCKED) */ }
    ;

insert_statement
    : KW_INSERT KW_INTO table_range t_alias ident_list values_clause returning_opt error_logging_opt
        { yyNode($$);  /* NewInsertStatement($5, $7, #INSERT, #INTO, $3, nil, $6, nil, $4, $8, nil) */ }
    | KW_INSERT KW_INTO table_range t_alias values_clause returning_opt error_logging_opt
        { yyNode($$);  /* NewInsertStatement(nil, $6, #INSERT, #INTO, $3, nil, $5, nil, $4, $7, nil) */ }
    | KW_INSERT KW_INTO the_clause ident_list values_clause returning_opt error_logging_opt
        { yyNode($$);  /* NewInsertStatement($4, $6, #INSERT, #INTO, nil, $3, $5, nil, nil, $7, nil) */ }
    | KW_INSERT KW_INTO the_clause values_clause returning_opt error_logging_opt
        { yyNode($$);  /* NewInsertStatement(nil, $5, #INSERT, #INTO, nil, $3, $4, nil, nil, $6, nil) */ }
    | KW_INSERT KW_INTO table_range t_alias ident_list query_expr error_logging_opt
        { yyNode($$);  /* NewInsertStatement($5, nil, #INSERT, #INTO, $3, nil, nil, nil, $4, $7, $6) */ }
    | KW_INSERT KW_INTO table_range t_alias query_expr error_logging_opt
        { yyNode($$);  /* NewInsertStatement(nil, nil, #INSERT, #INTO, $3, nil, nil, nil, $4, $6, $5) */ }
    | KW_INSERT KW_INTO the_clause ident_list query_expr error_logging_opt
        { yyNode($$);  /* NewInsertStatement($4, nil, #INSERT, #INTO, nil, $3, nil, nil, nil, $6, $5) */ }
    | KW_INSERT KW_INTO the_clause query_expr error_logging_opt
        { yyNode($$);  /* NewInsertStatement(nil, nil, #INSERT, #INTO, nil, $3, nil, nil, nil, $5, $4) */ }
    | KW_INSERT multi_table_insert
        { yyNode($$);  /* NewInsertStatement(nil, nil, #INSERT, 0, nil, nil, nil, $2, nil, nil, nil) */ }
    ;

multi_table_insert
    : KW_ALL insert_act_list query_expr
        { yyNode($$);  /* NewMultiTableInsert(nil, $2, $3, #ALL) */ }
    | cond_insert_clause query_expr
        { yyNode($$);  /* NewMultiTableInsert($1, nil, $2, 0) */ }
    ;

insert_act_list
    : insert_act
        { yyNode($$);  /* AppendInsertActList(nil, $1) */ }
    | insert_act_list insert_act
        { yyNode($$);  /* AppendInsertActList($1, $2) */ }
    ;

insert_act
    : KW_INTO table_range t_alias ident_list error_logging_opt
        { yyNode($$);  /* NewInsertAct($4, #INTO, $2, nil, $3, $5) */ }
    | KW_INTO table_range t_alias ident_list values_clause error_logging_opt
        { yyNode($$);  /* NewInsertAct($4, #INTO, $2, $5, $3, $6) */ }
    | KW_INTO table_range t_alias values_clause error_logging_opt
        { yyNode($$);  /* NewInsertAct(nil, #INTO, $2, $4, $3, $5) */ }
    | KW_INTO table_range t_alias error_logging_opt
        { yyNode($$);  /* NewInsertAct(nil, #INTO, $2, nil, $3, $4) */ }
    ;

cond_insert_clause
    : insert_variant_s insert_else_opt
        { yyNode($$);  /* NewCondInsertClause($2, $1, 0, 0) */ }
    | KW_ALL insert_variant_s insert_else_opt
        { yyNode($$);  /* NewCondInsertClause($3, $2, #ALL, 0) */ }
    | KW_FIRST insert_variant_s insert_else_opt
        { yyNode($$);  /* NewCondInsertClause($3, $2, 0, #FIRST) */ }
    ;

insert_variant_s
    : insert_variant
        { yyNode($$);  /* AppendInsertVariantS(nil, $1) */ }
    | insert_variant_s insert_variant
        { yyNode($$);  /* AppendInsertVariantS($1, $2) */ }
    ;

insert_variant
    : KW_WHEN expression KW_THEN insert_act_list
        { yyNode($$);  /* NewInsertVariant($2, $4, #THEN, #WHEN) */ }
    ;

insert_else_opt
    : %empty
        { yyNode($$);  /* NewInsertElseOpt(1, nil, 0) */ }
    | KW_ELSE insert_act_list
        { yyNode($$);  /* NewInsertElseOpt(0, $2, #ELSE) */ }
    ;

ident_list
    : '(' c_name_list ')'
        { yyNode($$);  /* NewIdentList("(", ")", $2) */ }
    ;

values_clause
    : KW_VALUES expr_sp
        { yyNode($$);  /* NewValuesClause(0, $2, #VALUES, nil) */ }
    | KW_VALUES expr
        { yyNode($$);  /* NewValuesClause(0, nil, #VALUES, $2) */ }
    ;

merge_values_clause
    : KW_VALUES expr_sp
        { yyNode($$);  /* NewValuesClause(0, $2, #VALUES, nil) */ }
    | KW_VALUES expr
        { yyNode($$);  /* NewValuesClause(0, nil, #VALUES, $2) */ }
    ;

exec_immediate_stmt
    : KW_EXECUTE KW_IMMEDIATE expr into_list2 using_opt returning2_opt
        { yyNode($$);  /* NewExecImmediateStmt($3, $4, $6, #EXECUTE, #IMMEDIATE, $5) */ }
    | KW_EXECUTE KW_IMMEDIATE expr using_opt returning2_opt
        { yyNode($$);  /* NewExecImmediateStmt($3, nil, $5, #EXECUTE, #IMMEDIATE, $4) */ }
    ;

into_list2
    : into_list
        { yyNode($$);  /* NewIntoList2(nil, $1) */ }
    | bulk_collect_into
        { yyNode($$);  /* NewIntoList2($1, nil) */ }
    ;

using_opt
    : %empty
        { yyNode($$);  /* NewUsingOpt(nil, 1, 0) */ }
    | KW_USING bind_list
        { yyNode($$);  /* NewUsingOpt($2, 0, #USING) */ }
    ;

returning2_opt
    : %empty
        { yyNode($$);  /* NewReturning2Opt(1, nil, 0, 0, 0, 0) */ }
    | KW_RETURNING into_list
        { yyNode($$);  /* NewReturning2Opt(0, $2, 0, #RETURNING, 0, 0) */ }
    | KW_RETURN into_list
        { yyNode($$);  /* NewReturning2Opt(0, $2, #RETURN, 0, 0, 0) */ }
    | KW_RETURNING KW_BULK KW_COLLECT into_list
        { yyNode($$);  /* NewReturning2Opt(0, $4, 0, #RETURNING, #BULK, #COLLECT) */ }
    | KW_RETURN KW_BULK KW_COLLECT into_list
        { yyNode($$);  /* NewReturning2Opt(0, $4, #RETURN, 0, #BULK, #COLLECT) */ }
    ;

bind_list
    : bind_arg
        { yyNode($$);  /* AppendBindList(nil, $1) */ }
    | bind_list ',' bind_arg
        { yyNode($$);  /* AppendBindList($1, $3) */ }
    ;

bind_arg
    : mode expression
        { yyNode($$);  /* NewBindArg($2, $1) */ }
    ;

bulk_collect_into
    : KW_BULK KW_COLLECT into_list
        { yyNode($$);  /* NewBulkCollectInto($3, #BULK, #COLLECT) */ }
    ;

forall_statement
    : KW_FORALL simple_name KW_IN bounds_clause forall_allowed_stat
        { yyNode($$);  /* NewForallStatement($4, $5, 0, #FORALL, #IN, 0, $2) */ }
    | KW_FORALL simple_name KW_IN bounds_clause KW_SAVE KW_EXCEPTIONS forall_allowed_stat
        { yyNode($$);  /* NewForallStatement($4, $7, #EXCEPTIONS, #FORALL, #IN, #SAVE, $2) */ }
    ;

bounds_clause
    : range
        { yyNode($$);  /* NewBoundsClause(nil, $1, 0, 0, 0, 0, 0, nil, nil) */ }
    | KW_INDICES KW_OF name
        { yyNode($$);  /* NewBoundsClause($3, nil, 0, 0, #INDICES, #OF, 0, nil, nil) */ }
    | KW_INDICES KW_OF name KW_BETWEEN simple_expression KW_AND simple_expression
        { yyNode($$);  /* NewBoundsClause($3, nil, #AND, #BETWEEN, #INDICES, #OF, 0, $5, $7) */ }
    | KW_VALUES KW_OF name
        { yyNode($$);  /* NewBoundsClause($3, nil, 0, 0, 0, #OF, #VALUES, nil, nil) */ }
    ;

forall_allowed_stat
    : delete_statement
        { yyNode($$);  /* NewForallAllowedStat($1, nil, nil, nil, nil) */ }
    | insert_statement
        { yyNode($$);  /* NewForallAllowedStat(nil, nil, $1, nil, nil) */ }
    | update_statement
        { yyNode($$);  /* NewForallAllowedStat(nil, nil, nil, $1, nil) */ }
    | exec_immediate_stmt
        { yyNode($$);  /* NewForallAllowedStat(nil, $1, nil, nil, nil) */ }
    | merge_statement
        { yyNode($$);  /* NewForallAllowedStat(nil, nil, nil, nil, $1) */ }
    ;

ext_proc_clause
    : library_clause ext_name language params_opt
        { yyNode($$);  /* NewExtProcClause(0, $2, $3, $1, $4, 1) */ }
    | library_clause language ext_name params_opt
        { yyNode($$);  /* NewExtProcClause(0, $3, $2, $1, $4, 2) */ }
    | library_clause ext_name params_opt
        { yyNode($$);  /* NewExtProcClause(0, $2, nil, $1, $3, 3) */ }
    | library_clause language params_opt
        { yyNode($$);  /* NewExtProcClause(0, nil, $2, $1, $3, 4) */ }
    | library_clause params_opt
        { yyNode($$);  /* NewExtProcClause(0, nil, nil, $1, $2, 5) */ }
    | KW_EXTERNAL ext_name library_clause language params_opt
        { yyNode($$);  /* NewExtProcClause(#EXTERNAL, $2, $4, $3, $5, 6) */ }
    | KW_EXTERNAL ext_name language library_clause params_opt
        { yyNode($$);  /* NewExtProcClause(#EXTERNAL, $2, $3, $4, $5, 7) */ }
    | KW_EXTERNAL ext_name library_clause params_opt
        { yyNode($$);  /* NewExtProcClause(#EXTERNAL, $2, nil, $3, $4, 8) */ }
    | KW_EXTERNAL ext_name language params_opt
        { yyNode($$);  /* NewExtProcClause(#EXTERNAL, $2, $3, nil, $4, 9) */ }
    | KW_EXTERNAL ext_name params_opt
        { yyNode($$);  /* NewExtProcClause(#EXTERNAL, $2, nil, nil, $3, 10) */ }
    | language ext_name library_clause params_opt
        { yyNode($$);  /* NewExtProcClause(0, $2, $1, $3, $4, 11) */ }
    | language library_clause ext_name params_opt
        { yyNode($$);  /* NewExtProcClause(0, $3, $1, $2, $4, 12) */ }
    | language ext_name params_opt
        { yyNode($$);  /* NewExtProcClause(0, $2, $1, nil, $3, 13) */ }
    | language library_clause params_opt
        { yyNode($$);  /* NewExtProcClause(0, nil, $1, $2, $3, 14) */ }
    | language params_opt
        { yyNode($$);  /* NewExtProcClause(0, nil, $1, nil, $2, 15) */ }
    ;

library_clause
    : KW_LIBRARY compound_name
        { yyNode($$);  /* NewLibraryClause(0, #LIBRARY, 0, $2) */ }
    | KW_EXTERNAL KW_LIBRARY compound_name
        { yyNode($$);  /* NewLibraryClause(#EXTERNAL, #LIBRARY, 0, $3) */ }
    ;

ext_name
    : KW_NAME simple_name
        { yyNode($$);  /* NewExtName(nil, #NAME, $2) */ }
    | KW_NAME _string
        { yyNode($$);  /* NewExtName($2, #NAME, nil) */ }
    ;

language
    : KW_LANGUAGE KW_C
        { yyNode($$);  /* NewLanguage(#C, 0, 0, #LANGUAGE, 0, 0, 0, 0) */ }
    | KW_LANGUAGE KW_PASCAL
        { yyNode($$);  /* NewLanguage(0, 0, 0, #LANGUAGE, #PASCAL, 0, 0, 0) */ }
    | KW_LANGUAGE KW_JAVA
        { yyNode($$);  /* NewLanguage(0, 0, #JAVA, #LANGUAGE, 0, 0, 0, 0) */ }
    | KW_LANGUAGE KW_C KW_CALLING KW_STANDARD KW_C
        { yyNode($$);  /* NewLanguage(#C, #CALLING, 0, #LANGUAGE, 0, #STANDARD, #C, 0) */ }
    | KW_LANGUAGE KW_PASCAL KW_CALLING KW_STANDARD KW_C
        { yyNode($$);  /* NewLanguage(0, #CALLING, 0, #LANGUAGE, #PASCAL, #STANDARD, #C, 0) */ }
    | KW_LANGUAGE KW_JAVA KW_CALLING KW_STANDARD KW_C
        { yyNode($$);  /* NewLanguage(0, #CALLING, #JAVA, #LANGUAGE, 0, #STANDARD, #C, 0) */ }
    | KW_LANGUAGE KW_C KW_CALLING KW_STANDARD KW_PASCAL
        { yyNode($$);  /* NewLanguage(#C, #CALLING, 0, #LANGUAGE, 0, #STANDARD, 0, #PASCAL) */ }
    | KW_LANGUAGE KW_PASCAL KW_CALLING KW_STANDARD KW_PASCAL
        { yyNode($$);  /* NewLanguage(0, #CALLING, 0, #LANGUAGE, #PASCAL, #STANDARD, 0, #PASCAL) */ }
    | KW_LANGUAGE KW_JAVA KW_CALLING KW_STANDARD KW_PASCAL
        { yyNode($$);  /* NewLanguage(0, #CALLING, #JAVA, #LANGUAGE, 0, #STANDARD, 0, #PASCAL) */ }
    ;

params_opt
    : %empty
        { yyNode($$);  /* NewParamsOpt(nil, nil, 1, nil, 0, 0, 0) */ }
    | KW_WITH KW_CONTEXT
        { yyNode($$);  /* NewParamsOpt(nil, nil, 0, nil, #CONTEXT, 0, #WITH) */ }
    | KW_WITH KW_CONTEXT KW_PARAMETERS '(' ext_param_list ')'
        { yyNode($$);  /* NewParamsOpt("(", ")", 0, $5, #CONTEXT, #PARAMETERS, #WITH) */ }
    | KW_PARAMETERS '(' ext_param_list ')'
        { yyNode($$);  /* NewParamsOpt("(", ")", 0, $3, 0, #PARAMETERS, 0) */ }
    ;

ext_param_list
    : ext_param
        { yyNode($$);  /* AppendExtParamList(nil, $1) */ }
    | ext_param_list ',' ext_param
        { yyNode($$);  /* AppendExtParamList($1, $3) */ }
    ;

ext_param
    : simple_name property_opt by_ref_opt
        { yyNode($$);  /* NewExtParam(nil, $3, $2, 0, 0, $1) */ }
    | KW_RETURN property_opt by_ref_opt
        { yyNode($$);  /* NewExtParam(nil, $3, $2, 0, #RETURN, nil) */ }
    | simple_name property_opt by_ref_opt plsql_identifier
        { yyNode($$);  /* NewExtParam($4.text, $3, $2, 0, 0, $1) */ }
    | KW_RETURN property_opt by_ref_opt plsql_identifier
        { yyNode($$);  /* NewExtParam($4.text, $3, $2, 0, #RETURN, nil) */ }
    ;

property_opt
    : %empty
        { yyNode($$);  /* NewPropertyOpt(1, 0, 0, 0, 0, 0, 0) */ }
    | KW_INDICATOR
        { yyNode($$);  /* NewPropertyOpt(0, 0, 0, #INDICATOR, 0, 0, 0) */ }
    | KW_LENGTH
        { yyNode($$);  /* NewPropertyOpt(0, 0, 0, 0, #LENGTH, 0, 0) */ }
    | KW_MAXLEN
        { yyNode($$);  /* NewPropertyOpt(0, 0, 0, 0, 0, #MAXLEN, 0) */ }
    | KW_CHARSETID
        { yyNode($$);  /* NewPropertyOpt(0, 0, #CHARSETID, 0, 0, 0, 0) */ }
    | KW_CHARSETFORM
        { yyNode($$);  /* NewPropertyOpt(0, #CHARSETFORM, 0, 0, 0, 0, 0) */ }
    | KW_DURATION
        { yyNode($$);  /* NewPropertyOpt(0, 0, 0, 0, 0, 0, #DURATION) */ }
    ;

by_ref_opt
    : %empty
        { yyNode($$);  /* NewByRefOpt(1, 0, 0, 0) */ }
    | KW_BY KW_REF
        { yyNode($$);  /* NewByRefOpt(0, #BY, #REF, 0) */ }
    | KW_BY KW_REFERENCE
        { yyNode($$);  /* NewByRefOpt(0, #BY, 0, #REFERENCE) */ }
    ;

subquery_restrict_clause
    : KW_WITH KW_READ KW_ONLY
        { yyNode($$);  /* NewSubqueryRestrictClause(nil, 0, 0, #ONLY, 0, #READ, #WITH) */ }
    | KW_WITH KW_CHECK KW_OPTION
        { yyNode($$);  /* NewSubqueryRestrictClause(nil, #CHECK, 0, 0, #OPTION, 0, #WITH) */ }
    | KW_WITH KW_CHECK KW_OPTION KW_CONSTRAINT compound_name
        { yyNode($$);  /* NewSubqueryRestrictClause($5, #CHECK, #CONSTRAINT, 0, #OPTION, 0, #WITH) */ }
    ;

c_alias
    : %empty
        { yyNode($$);  /* NewTAlias(nil, nil, nil, 1, 0, nil, nil) */ }
    | DQ_STRING
        { yyNode($$);  /* NewTAlias(nil, $1.text, nil, 0, 0, nil, nil) */ }
    | KW_AS DQ_STRING
        { yyNode($$);  /* NewTAlias(nil, $2.text, nil, 0, #AS, nil, nil) */ }
    | used_char
        { yyNode($$);  /* NewTAlias(nil, nil, nil, 0, 0, $1, nil) */ }
    | KW_AS used_char
        { yyNode($$);  /* NewTAlias(nil, nil, nil, 0, #AS, $2, nil) */ }
    | column_alias_identifier
        { yyNode($$);  /* NewTAlias(nil, nil, nil, 0, 0, nil, $1.text) */ }
    | KW_AS column_alias_identifier
        { yyNode($$);  /* NewTAlias(nil, nil, nil, 0, #AS, nil, $2.text) */ }
    ;

t_alias
    : %empty
        { yyNode($$);  /* NewTAlias(nil, nil, nil, 1, 0, nil, nil) */ }
    | DQ_STRING
        { yyNode($$);  /* NewTAlias(nil, $1.text, nil, 0, 0, nil, nil) */ }
    | KW_AS DQ_STRING
        { yyNode($$);  /* NewTAlias(nil, $2.text, nil, 0, #AS, nil, nil) */ }
    | used_char
        { yyNode($$);  /* NewTAlias(nil, nil, nil, 0, 0, $1, nil) */ }
    | KW_AS used_char
        { yyNode($$);  /* NewTAlias(nil, nil, nil, 0, #AS, $2, nil) */ }
    | table_alias_identifier
        { yyNode($$);  /* NewTAlias(nil, nil, nil, 0, 0, nil, $1.text) */ }
    | KW_AS table_alias_identifier
        { yyNode($$);  /* NewTAlias(nil, nil, nil, 0, #AS, nil, $2.text) */ }
    ;

merge_statement
    : KW_MERGE KW_INTO table_range t_alias KW_USING table_range t_alias merge_cond merge_matched merge_not_matched error_logging_opt
        { yyNode($$);  /* NewMergeStatement($3, $8, $9, $10, nil, #INTO, #MERGE, #USING, $4, $6, $7, $11, 1) */ }
    | KW_MERGE KW_INTO table_range t_alias KW_USING table_range t_alias merge_cond merge_not_matched merge_matched error_logging_opt
        { yyNode($$);  /* NewMergeStatement($3, $8, $10, $9, nil, #INTO, #MERGE, #USING, $4, $6, $7, $11, 2) */ }
    | KW_MERGE KW_INTO table_range t_alias KW_USING table_range t_alias merge_cond merge_matched error_logging_opt
        { yyNode($$);  /* NewMergeStatement($3, $8, $9, nil, nil, #INTO, #MERGE, #USING, $4, $6, $7, $10, 3) */ }
    | KW_MERGE KW_INTO table_range t_alias KW_USING table_range t_alias merge_cond merge_not_matched error_logging_opt
        { yyNode($$);  /* NewMergeStatement($3, $8, nil, $9, nil, #INTO, #MERGE, #USING, $4, $6, $7, $10, 4) */ }
    | KW_MERGE KW_INTO table_range t_alias KW_USING table_range t_alias merge_cond error_logging_opt
        { yyNode($$);  /* NewMergeStatement($3, $8, nil, nil, nil, #INTO, #MERGE, #USING, $4, $6, $7, $9, 4) */ }
    | KW_MERGE KW_INTO table_range t_alias KW_USING query_expr t_alias merge_cond merge_matched merge_not_matched error_logging_opt
        { yyNode($$);  /* NewMergeStatement($3, $8, $9, $10, $6, #INTO, #MERGE, #USING, $4, nil, $7, $11, 5) */ }
    | KW_MERGE KW_INTO table_range t_alias KW_USING query_expr t_alias merge_cond merge_not_matched merge_matched error_logging_opt
        { yyNode($$);  /* NewMergeStatement($3, $8, $10, $9, $6, #INTO, #MERGE, #USING, $4, nil, $7, $11, 6) */ }
    | KW_MERGE KW_INTO table_range t_alias KW_USING query_expr t_alias merge_cond merge_matched error_logging_opt
        { yyNode($$);  /* NewMergeStatement($3, $8, $9, nil, $6, #INTO, #MERGE, #USING, $4, nil, $7, $10, 7) */ }
    | KW_MERGE KW_INTO table_range t_alias KW_USING query_expr t_alias merge_cond merge_not_matched error_logging_opt
        { yyNode($$);  /* NewMergeStatement($3, $8, nil, $9, $6, #INTO, #MERGE, #USING, $4, nil, $7, $10, 8) */ }
    | KW_MERGE KW_INTO table_range t_alias KW_USING query_expr t_alias merge_cond error_logging_opt
        { yyNode($$);  /* NewMergeStatement($3, $8, nil, nil, $6, #INTO, #MERGE, #USING, $4, nil, $7, $9, 8) */ }
    ;

merge_cond
    : KW_ON '(' cond ')'
        { yyNode($$);  /* NewMergeCond("(", ")", $3, #ON) */ }
    ;

merge_matched
    : KW_WHEN KW_MATCHED KW_THEN KW_UPDATE KW_SET assignment_list
        { yyNode($$);  /* NewMergeMatched($6, #MATCHED, #SET, #THEN, #UPDATE, #WHEN, nil, nil, 0, 1) */ }
    | KW_WHEN KW_MATCHED KW_THEN KW_UPDATE KW_SET assignment_list where
        { yyNode($$);  /* NewMergeMatched($6, #MATCHED, #SET, #THEN, #UPDATE, #WHEN, $7, nil, 0, 2) */ }
    | KW_WHEN KW_MATCHED KW_THEN KW_UPDATE KW_SET assignment_list KW_DELETE where
        { yyNode($$);  /* NewMergeMatched($6, #MATCHED, #SET, #THEN, #UPDATE, #WHEN, nil, $8, #DELETE, 3) */ }
    | KW_WHEN KW_MATCHED KW_THEN KW_UPDATE KW_SET assignment_list where KW_DELETE where
        { yyNode($$);  /* NewMergeMatched($6, #MATCHED, #SET, #THEN, #UPDATE, #WHEN, $7, $9, #DELETE, 4) */ }
    | KW_WHEN KW_MATCHED KW_THEN KW_UPDATE KW_SET assignment_list KW_DELETE where where
        { yyNode($$);  /* NewMergeMatched($6, #MATCHED, #SET, #THEN, #UPDATE, #WHEN, $9, $8, #DELETE, 5) */ }
    ;

merge_not_matched
    : KW_WHEN KW_NOT KW_MATCHED KW_THEN KW_INSERT ident_list merge_values_clause where_opt
        { yyNode($$);  /* NewMergeNotMatched($7, $6, #INSERT, #MATCHED, #NOT, #THEN, #WHEN, $8) */ }
    | KW_WHEN KW_NOT KW_MATCHED KW_THEN KW_INSERT merge_values_clause where_opt
        { yyNode($$);  /* NewMergeNotMatched($6, nil, #INSERT, #MATCHED, #NOT, #THEN, #WHEN, $7) */ }
    ;

error_logging_opt
    : %empty
        { yyNode($$);  /* NewErrorLoggingOpt(nil, 1, nil, nil, 0, 0, 0) */ }
    | KW_LOG KW_ERRORS
        { yyNode($$);  /* NewErrorLoggingOpt(nil, 0, nil, nil, #ERRORS, 0, #LOG) */ }
    | KW_LOG KW_ERRORS KW_INTO compound_name reject_limit_clause_opt
        { yyNode($$);  /* NewErrorLoggingOpt($4, 0, nil, $5, #ERRORS, #INTO, #LOG) */ }
    | KW_LOG KW_ERRORS expr_sp reject_limit_clause_opt
        { yyNode($$);  /* NewErrorLoggingOpt(nil, 0, $3, $4, #ERRORS, 0, #LOG) */ }
    | KW_LOG KW_ERRORS KW_INTO compound_name expr_sp reject_limit_clause_opt
        { yyNode($$);  /* NewErrorLoggingOpt($4, 0, $5, $6, #ERRORS, #INTO, #LOG) */ }
    | KW_LOG KW_ERRORS expr_sp KW_INTO compound_name reject_limit_clause_opt
        { yyNode($$);  /* NewErrorLoggingOpt($5, 0, $3, $6, #ERRORS, #INTO, #LOG) */ }
    | KW_LOG KW_ERRORS reject_limit_clause_opt
        { yyNode($$);  /* NewErrorLoggingOpt(nil, 0, nil, $3, #ERRORS, 0, #LOG) */ }
    ;

reject_limit_clause_opt
    : %empty
        { yyNode($$);  /* NewRejectLimitClauseOpt(1, nil, 0, 0, 0) */ }
    | KW_REJECT KW_LIMIT expr
        { yyNode($$);  /* NewRejectLimitClauseOpt(0, $3, #LIMIT, #REJECT, 0) */ }
    | KW_REJECT KW_LIMIT KW_UNLIMITED
        { yyNode($$);  /* NewRejectLimitClauseOpt(0, nil, #LIMIT, #REJECT, #UNLIMITED) */ }
    ;

is_type_of_cond
    : expr KW_IS KW_OF '(' type_list ')'
        { yyNode($$);  /* NewIsTypeOfCond("(", ")", $1, #IS, 0, #OF, 0, $5) */ }
    | expr KW_IS KW_OF KW_TYPE '(' type_list ')'
        { yyNode($$);  /* NewIsTypeOfCond("(", ")", $1, #IS, 0, #OF, #TYPE, $6) */ }
    | expr KW_IS KW_NOT KW_OF '(' type_list ')'
        { yyNode($$);  /* NewIsTypeOfCond("(", ")", $1, #IS, #NOT, #OF, 0, $6) */ }
    | expr KW_IS KW_NOT KW_OF KW_TYPE '(' type_list ')'
        { yyNode($$);  /* NewIsTypeOfCond("(", ")", $1, #IS, #NOT, #OF, #TYPE, $7) */ }
    ;

type_list_item
    : compound_name
        { yyNode($$);  /* NewTypeListItem($1, 0) */ }
    | KW_ONLY compound_name
        { yyNode($$);  /* NewTypeListItem($2, #ONLY) */ }
    ;

type_list
    : type_list_item
        { yyNode($$);  /* AppendTypeList(nil, $1) */ }
    | type_list ',' type_list_item
        { yyNode($$);  /* AppendTypeList($1, $3) */ }
    ;

over_clause_opt
    : %empty
        { yyNode($$);  /* NewOverClauseOpt(nil, nil, nil, 1, 0) */ }
    | KW_OVER '(' analytic_clause_opt ')'
        { yyNode($$);  /* NewOverClauseOpt("(", ")", $3, 0, #OVER) */ }
    ;

analytic_clause_opt
    : %empty
        { yyNode($$);  /* NewAnalyticClauseOpt(1, nil, nil, nil) */ }
    | order_by_clause
        { yyNode($$);  /* NewAnalyticClauseOpt(0, $1, nil, nil) */ }
    | order_by_clause windowing_clause
        { yyNode($$);  /* NewAnalyticClauseOpt(0, $1, nil, $2) */ }
    | query_partition_clause
        { yyNode($$);  /* NewAnalyticClauseOpt(0, nil, $1, nil) */ }
    | query_partition_clause order_by_clause
        { yyNode($$);  /* NewAnalyticClauseOpt(0, $2, $1, nil) */ }
    | query_partition_clause order_by_clause windowing_clause
        { yyNode($$);  /* NewAnalyticClauseOpt(0, $2, $1, $3) */ }
    ;

query_partition_clause
    : KW_PARTITION_BY expr_s
        { yyNode($$);  /* NewQueryPartitionClause($2, #BY, #PARTITION, 0) */ }
    | KW_PARTITION_BY '(' expr_s ')'
        { yyNode($$);  /* NewQueryPartitionClause($3, #BY, #PARTITION, 1) */ }
    ;

windowing_clause
    : KW_ROWS KW_BETWEEN row_preceding KW_AND row_following
        { yyNode($$);  /* NewWindowingClause(nil, $5, $3, #AND, #BETWEEN, 0, 0, #ROWS, 0) */ }
    | KW_RANGE KW_BETWEEN row_preceding KW_AND row_following
        { yyNode($$);  /* NewWindowingClause(nil, $5, $3, #AND, #BETWEEN, 0, #RANGE, 0, 0) */ }
    | KW_ROWS KW_UNBOUNDED KW_PRECEDING
        { yyNode($$);  /* NewWindowingClause(nil, nil, nil, 0, 0, #PRECEDING, 0, #ROWS, #UNBOUNDED) */ }
    | KW_RANGE KW_UNBOUNDED KW_PRECEDING
        { yyNode($$);  /* NewWindowingClause(nil, nil, nil, 0, 0, #PRECEDING, #RANGE, 0, #UNBOUNDED) */ }
    | KW_ROWS row_aux1
        { yyNode($$);  /* NewWindowingClause($2, nil, nil, 0, 0, 0, 0, #ROWS, 0) */ }
    | KW_RANGE row_aux1
        { yyNode($$);  /* NewWindowingClause($2, nil, nil, 0, 0, 0, #RANGE, 0, 0) */ }
    ;

row_preceding
    : KW_UNBOUNDED KW_PRECEDING
        { yyNode($$);  /* NewRowPreceding(nil, #PRECEDING, #UNBOUNDED) */ }
    | row_aux
        { yyNode($$);  /* NewRowPreceding($1, 0, 0) */ }
    ;

row_following
    : KW_UNBOUNDED KW_FOLLOWING
        { yyNode($$);  /* NewRowFollowing(nil, #FOLLOWING, #UNBOUNDED) */ }
    | row_aux
        { yyNode($$);  /* NewRowFollowing($1, 0, 0) */ }
    ;

row_aux
    : row_aux1
        { yyNode($$);  /* NewRowAux($1, nil) */ }
    | row_aux2
        { yyNode($$);  /* NewRowAux(nil, $1) */ }
    ;

row_aux1
    : KW_CURRENT KW_ROW
        { yyNode($$);  /* NewRowAux1(nil, #CURRENT, 0, #ROW) */ }
    | expr KW_PRECEDING
        { yyNode($$);  /* NewRowAux1($1, 0, #PRECEDING, 0) */ }
    ;

row_aux2
    : expr KW_FOLLOWING
        { yyNode($$);  /* NewRowAux2($1, #FOLLOWING) */ }
    ;

treat_func
    : KW_TREAT '(' expr KW_AS compound_name ')'
        { yyNode($$);  /* NewTreatFunc("(", ")", nil, $5, $3, #AS, 0, #TREAT, nil) */ }
    | KW_TREAT '(' expr KW_AS compound_name ')' '.' simple_name
        { yyNode($$);  /* NewTreatFunc("(", ")", ".", $5, $3, #AS, 0, #TREAT, $8) */ }
    | KW_TREAT '(' expr KW_AS KW_REF compound_name ')'
        { yyNode($$);  /* NewTreatFunc("(", ")", nil, $6, $3, #AS, #REF, #TREAT, nil) */ }
    | KW_TREAT '(' expr KW_AS KW_REF compound_name ')' '.' simple_name
        { yyNode($$);  /* NewTreatFunc("(", ")", ".", $6, $3, #AS, #REF, #TREAT, $9) */ }
    ;

CHR_etc_func
    : KW_CHR '(' expr ')'
        { yyNode($$);  /* NewCHREtcFunc("(", ")", $3, 0, #CHR, 0, 0, 0, nil, nil, 0, 0, nil, nil) */ }
    | KW_CHR '(' expr KW_USING KW_NCHAR_CS ')'
        { yyNode($$);  /* NewCHREtcFunc("(", ")", $3, 0, #CHR, #NCHAR_CS, 0, #USING, nil, nil, 0, 0, nil, nil) */ }
    | KW_CHR '(' expr KW_USING KW_CHAR_CS ')'
        { yyNode($$);  /* NewCHREtcFunc("(", ")", $3, #CHAR_CS, #CHR, 0, 0, #USING, nil, nil, 0, 0, nil, nil) */ }
    | KW_TRANSLATE '(' expr_s ')'
        { yyNode($$);  /* NewCHREtcFunc("(", ")", nil, 0, 0, 0, #TRANSLATE, 0, $3, nil, 0, 0, nil, nil) */ }
    | KW_TRANSLATE '(' expr KW_USING KW_CHAR_CS ')'
        { yyNode($$);  /* NewCHREtcFunc("(", ")", $3, #CHAR_CS, 0, 0, #TRANSLATE, #USING, nil, nil, 0, 0, nil, nil) */ }
    | KW_TRANSLATE '(' expr KW_USING KW_NCHAR_CS ')'
        { yyNode($$);  /* NewCHREtcFunc("(", ")", $3, 0, 0, #NCHAR_CS, #TRANSLATE, #USING, nil, nil, 0, 0, nil, nil) */ }
    | KW_EXTRACT '(' interval_term KW_FROM expression ')'
        { yyNode($$);  /* NewCHREtcFunc("(", ")", nil, 0, 0, 0, 0, 0, nil, $3, #EXTRACT, #FROM, nil, $5) */ }
    | KW_EXTRACT '(' extract_aux_term KW_FROM expression ')'
        { yyNode($$);  /* NewCHREtcFunc("(", ")", nil, 0, 0, 0, 0, 0, nil, nil, #EXTRACT, #FROM, $3, $5) */ }
    ;

all_any_some_cond
    : KW_ALL '(' expr_s ')'
        { yyNode($$);  /* NewAllAnySomeCond("(", ")", $3, #ALL) */ }
    | KW_ANY '(' expr_s ')'
        { yyNode($$);  /* NewAllAnySomeCond("(", ")", $3, #ANY) */ }
    | KW_SOME '(' expr_s ')'
        { yyNode($$);  /* NewAllAnySomeCond("(", ")", $3, #SOME) */ }
    ;

group_1_func
    : compound_name '(' expr_s ')' KW_WITHIN KW_GROUP '(' order_by_clause ')'
        { yyNode($$);  /* NewGroup1Func("(", ")", $1, $3, $8, #GROUP, #WITHIN) */ }
    ;

first_last_func_opt
    : %empty
        { yyNode($$);  /* NewFirstLastFuncOpt(nil, nil, 1, nil, nil, 0, 0, 0, 0, 0) */ }
    | KW_KEEP '(' KW_DENSE_RANK KW_FIRST order_by_clause ')'
        { yyNode($$);  /* NewFirstLastFuncOpt("(", ")", 0, $5, nil, #DENSE_RANK, #FIRST, #KEEP, 0, 0) */ }
    | KW_KEEP '(' KW_DENSE_RANK KW_LAST order_by_clause ')'
        { yyNode($$);  /* NewFirstLastFuncOpt("(", ")", 0, $5, nil, #DENSE_RANK, 0, #KEEP, #LAST, 0) */ }
    | KW_KEEP '(' KW_DENSE_RANK KW_FIRST order_by_clause ')' KW_OVER '(' query_partition_clause ')'
        { yyNode($$);  /* NewFirstLastFuncOpt("(", ")", 0, $5, $9, #DENSE_RANK, #FIRST, #KEEP, 0, #OVER) */ }
    | KW_KEEP '(' KW_DENSE_RANK KW_LAST order_by_clause ')' KW_OVER '(' query_partition_clause ')'
        { yyNode($$);  /* NewFirstLastFuncOpt("(", ")", 0, $5, $9, #DENSE_RANK, 0, #KEEP, #LAST, #OVER) */ }
    ;

create_type
    : create_incomplete_type
        { yyNode($$);  /* NewCreateType(nil, $1, nil, nil, nil) */ }
    | create_object_type ';'
        { yyNode($$);  /* NewCreateType(";", nil, nil, $1, nil) */ }
    | create_object_type
        { yyNode($$);  /* NewCreateType(nil, nil, nil, $1, nil) */ }
    | create_varray_type
        { yyNode($$);  /* NewCreateType(nil, nil, nil, nil, $1) */ }
    | create_nested_table_type
        { yyNode($$);  /* NewCreateType(nil, nil, $1, nil, nil) */ }
    ;

create_incomplete_type
    : create_replace KW_TYPE compound_name force_opt
        { yyNode($$);  /* NewCreateIncompleteType($3, $1, #TYPE, nil, $4) */ }
    | create_replace editionable_opt KW_TYPE compound_name force_opt
        { yyNode($$);  /* NewCreateIncompleteType($4, $1, #TYPE, $2, $5) */ }
    | KW_TYPE compound_name force_opt
        { yyNode($$);  /* NewCreateIncompleteType($2, nil, #TYPE, nil, $3) */ }
    ;

force_opt
    : %empty
        { yyNode($$);  /* NewForceOpt(0) */ }
    | KW_FORCE
        { yyNode($$);  /* NewForceOpt(#FORCE) */ }
    ;

oid_clause
    : KW_OID SQ_STRING
        { yyNode($$);  /* NewOidClause($2.text, #OID) */ }
    ;

create_object_type
    : create_incomplete_type as_object_clause inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType(nil, nil, nil, $2, $1, $3, nil, nil, nil, nil, nil) */ }
    | create_incomplete_type oid_clause as_object_clause inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType(nil, nil, nil, $3, $1, $4, nil, $2, nil, nil, nil) */ }
    | create_incomplete_type object_type_def_clause as_object_clause inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType(nil, nil, nil, $3, $1, $4, $2, nil, nil, nil, nil) */ }
    | create_incomplete_type oid_clause object_type_def_clause as_object_clause inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType(nil, nil, nil, $4, $1, $5, $3, $2, nil, nil, nil) */ }
    | create_incomplete_type as_object_clause '(' ot_attribute_list ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", nil, $2, $1, $6, nil, nil, $4, nil, nil) */ }
    | create_incomplete_type as_object_clause '(' ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", nil, $2, $1, $5, nil, nil, nil, nil, nil) */ }
    | create_incomplete_type oid_clause as_object_clause '(' ot_attribute_list ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", nil, $3, $1, $7, nil, $2, $5, nil, nil) */ }
    | create_incomplete_type oid_clause as_object_clause '(' ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", nil, $3, $1, $6, nil, $2, nil, nil, nil) */ }
    | create_incomplete_type object_type_def_clause as_object_clause '(' ot_attribute_list ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", nil, $3, $1, $7, $2, nil, $5, nil, nil) */ }
    | create_incomplete_type object_type_def_clause as_object_clause '(' ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", nil, $3, $1, $6, $2, nil, nil, nil, nil) */ }
    | create_incomplete_type oid_clause object_type_def_clause as_object_clause '(' ot_attribute_list ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", nil, $4, $1, $8, $3, $2, $6, nil, nil) */ }
    | create_incomplete_type oid_clause object_type_def_clause as_object_clause '(' ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", nil, $4, $1, $7, $3, $2, nil, nil, nil) */ }
    | create_incomplete_type as_object_clause '(' ot_attribute_list ',' ot_element_list ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", ",", $2, $1, $8, nil, nil, $4, $6, nil) */ }
    | create_incomplete_type as_object_clause '(' ot_element_list ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", nil, $2, $1, $6, nil, nil, nil, $4, nil) */ }
    | create_incomplete_type oid_clause as_object_clause '(' ot_attribute_list ',' ot_element_list ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", ",", $3, $1, $9, nil, $2, $5, $7, nil) */ }
    | create_incomplete_type oid_clause as_object_clause '(' ot_element_list ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", nil, $3, $1, $7, nil, $2, nil, $5, nil) */ }
    | create_incomplete_type object_type_def_clause as_object_clause '(' ot_attribute_list ',' ot_element_list ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", ",", $3, $1, $9, $2, nil, $5, $7, nil) */ }
    | create_incomplete_type object_type_def_clause as_object_clause '(' ot_element_list ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", nil, $3, $1, $7, $2, nil, nil, $5, nil) */ }
    | create_incomplete_type oid_clause object_type_def_clause as_object_clause '(' ot_attribute_list ',' ot_element_list ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", ",", $4, $1, $10, $3, $2, $6, $8, nil) */ }
    | create_incomplete_type oid_clause object_type_def_clause as_object_clause '(' ot_element_list ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", nil, $4, $1, $8, $3, $2, nil, $6, nil) */ }
    | create_incomplete_type as_object_clause sqlj_clause inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType(nil, nil, nil, $2, $1, $4, nil, nil, nil, nil, $3) */ }
    | create_incomplete_type oid_clause as_object_clause sqlj_clause inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType(nil, nil, nil, $3, $1, $5, nil, $2, nil, nil, $4) */ }
    | create_incomplete_type object_type_def_clause as_object_clause sqlj_clause inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType(nil, nil, nil, $3, $1, $5, $2, nil, nil, nil, $4) */ }
    | create_incomplete_type oid_clause object_type_def_clause as_object_clause sqlj_clause inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType(nil, nil, nil, $4, $1, $6, $3, $2, nil, nil, $5) */ }
    | create_incomplete_type as_object_clause sqlj_clause '(' ot_attribute_list ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", nil, $2, $1, $7, nil, nil, $5, nil, $3) */ }
    | create_incomplete_type oid_clause as_object_clause sqlj_clause '(' ot_attribute_list ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", nil, $3, $1, $8, nil, $2, $6, nil, $4) */ }
    | create_incomplete_type object_type_def_clause as_object_clause sqlj_clause '(' ot_attribute_list ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", nil, $3, $1, $8, $2, nil, $6, nil, $4) */ }
    | create_incomplete_type oid_clause object_type_def_clause as_object_clause sqlj_clause '(' ot_attribute_list ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", nil, $4, $1, $9, $3, $2, $7, nil, $5) */ }
    | create_incomplete_type as_object_clause sqlj_clause '(' ot_attribute_list ',' ot_element_list ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", ",", $2, $1, $9, nil, nil, $5, $7, $3) */ }
    | create_incomplete_type as_object_clause sqlj_clause '(' ot_element_list ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", nil, $2, $1, $7, nil, nil, nil, $5, $3) */ }
    | create_incomplete_type oid_clause as_object_clause sqlj_clause '(' ot_attribute_list ',' ot_element_list ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", ",", $3, $1, $10, nil, $2, $6, $8, $4) */ }
    | create_incomplete_type oid_clause as_object_clause sqlj_clause '(' ot_element_list ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", nil, $3, $1, $8, nil, $2, nil, $6, $4) */ }
    | create_incomplete_type object_type_def_clause as_object_clause sqlj_clause '(' ot_attribute_list ',' ot_element_list ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", ",", $3, $1, $10, $2, nil, $6, $8, $4) */ }
    | create_incomplete_type object_type_def_clause as_object_clause sqlj_clause '(' ot_element_list ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", nil, $3, $1, $8, $2, nil, nil, $6, $4) */ }
    | create_incomplete_type oid_clause object_type_def_clause as_object_clause sqlj_clause '(' ot_attribute_list ',' ot_element_list ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", ",", $4, $1, $11, $3, $2, $7, $9, $5) */ }
    | create_incomplete_type oid_clause object_type_def_clause as_object_clause sqlj_clause '(' ot_element_list ')' inheritance_list_opt
        { yyNode($$);  /* NewCreateObjectType("(", ")", nil, $4, $1, $9, $3, $2, nil, $7, $5) */ }
    ;

object_type_def_clause
    : invoker_rights_clause accessible_by_clause
        { yyNode($$);  /* NewObjectTypeDefClause($1, $2, 0) */ }
    | accessible_by_clause invoker_rights_clause
        { yyNode($$);  /* NewObjectTypeDefClause($2, $1, 1) */ }
    | invoker_rights_clause
        { yyNode($$);  /* NewObjectTypeDefClause($1, nil, 0) */ }
    | accessible_by_clause
        { yyNode($$);  /* NewObjectTypeDefClause(nil, $1, 0) */ }
    ;

create_varray_type
    : create_incomplete_type KW_AS varray_type_def
        { yyNode($$);  /* NewCreateVarrayType($1, nil, #AS, 0, $3) */ }
    | create_incomplete_type oid_clause KW_AS varray_type_def
        { yyNode($$);  /* NewCreateVarrayType($1, $2, #AS, 0, $4) */ }
    | create_incomplete_type KW_IS varray_type_def
        { yyNode($$);  /* NewCreateVarrayType($1, nil, 0, #IS, $3) */ }
    | create_incomplete_type oid_clause KW_IS varray_type_def
        { yyNode($$);  /* NewCreateVarrayType($1, $2, 0, #IS, $4) */ }
    ;

create_nested_table_type
    : create_incomplete_type KW_AS nested_table_def
        { yyNode($$);  /* NewCreateNestedTableType($1, $3, nil, #AS, 0) */ }
    | create_incomplete_type oid_clause KW_AS nested_table_def
        { yyNode($$);  /* NewCreateNestedTableType($1, $4, $2, #AS, 0) */ }
    | create_incomplete_type KW_IS nested_table_def
        { yyNode($$);  /* NewCreateNestedTableType($1, $3, nil, 0, #IS) */ }
    | create_incomplete_type oid_clause KW_IS nested_table_def
        { yyNode($$);  /* NewCreateNestedTableType($1, $4, $2, 0, #IS) */ }
    ;

inheritance_list_opt
    : %empty
        { yyNode($$);  /* NewInheritanceListOpt(true, nil) */ }
    | inheritance_list
        { yyNode($$);  /* NewInheritanceListOpt(false, $1) */ }
    ;

inheritance_list
    : inheritance_clause
        { yyNode($$);  /* AppendInheritanceList(nil, $1) */ }
    | inheritance_list inheritance_clause
        { yyNode($$);  /* AppendInheritanceList($1, $2) */ }
    ;

inheritance_clause
    : KW_FINAL
        { yyNode($$);  /* NewInheritanceClause(#FINAL, 0, 0, 0, 0) */ }
    | KW_NOT KW_FINAL
        { yyNode($$);  /* NewInheritanceClause(#FINAL, 0, 0, #NOT, 0) */ }
    | KW_INSTANTIABLE
        { yyNode($$);  /* NewInheritanceClause(0, #INSTANTIABLE, 0, 0, 0) */ }
    | KW_NOT KW_INSTANTIABLE
        { yyNode($$);  /* NewInheritanceClause(0, #INSTANTIABLE, 0, #NOT, 0) */ }
    | KW_OVERRIDING
        { yyNode($$);  /* NewInheritanceClause(0, 0, 0, 0, #OVERRIDING) */ }
    | KW_NOT KW_OVERRIDING
        { yyNode($$);  /* NewInheritanceClause(0, 0, 0, #NOT, #OVERRIDING) */ }
    | KW_MEMBER
        { yyNode($$);  /* NewInheritanceClause(0, 0, #MEMBER, 0, 0) */ }
    ;

invoker_rights_clause
    : KW_AUTHID KW_CURRENT_USER
        { yyNode($$);  /* NewInvokerRightsClause(#AUTHID, #CURRENT_USER, 0) */ }
    | KW_AUTHID KW_DEFINER
        { yyNode($$);  /* NewInvokerRightsClause(#AUTHID, 0, #DEFINER) */ }
    ;

as_object_clause
    : KW_AS KW_OBJECT
        { yyNode($$);  /* NewAsObjectClause(nil, #AS, 0, #OBJECT, 0) */ }
    | KW_IS KW_OBJECT
        { yyNode($$);  /* NewAsObjectClause(nil, 0, #IS, #OBJECT, 0) */ }
    | KW_UNDER compound_name
        { yyNode($$);  /* NewAsObjectClause($2, 0, 0, 0, #UNDER) */ }
    ;

sqlj_clause
    : KW_EXTERNAL KW_NAME SQ_STRING KW_LANGUAGE KW_JAVA KW_USING KW_SQLDATA
        { yyNode($$);  /* NewSqljClause($3.text, 0, #EXTERNAL, #JAVA, #LANGUAGE, #NAME, 0, #SQLDATA, #USING) */ }
    | KW_EXTERNAL KW_NAME SQ_STRING KW_LANGUAGE KW_JAVA KW_USING KW_CUSTOMDATUM
        { yyNode($$);  /* NewSqljClause($3.text, #CUSTOMDATUM, #EXTERNAL, #JAVA, #LANGUAGE, #NAME, 0, 0, #USING) */ }
    | KW_EXTERNAL KW_NAME SQ_STRING KW_LANGUAGE KW_JAVA KW_USING KW_ORADATA
        { yyNode($$);  /* NewSqljClause($3.text, 0, #EXTERNAL, #JAVA, #LANGUAGE, #NAME, #ORADATA, 0, #USING) */ }
    ;

ot_attribute_list
    : ot_attribute
        { yyNode($$);  /* AppendOtAttributeList(nil, $1) */ }
    | ot_attribute_list ',' ot_attribute
        { yyNode($$);  /* AppendOtAttributeList($1, $3) */ }
    ;

ot_attribute
    : plsql_identifier component_subtype_def
        { yyNode($$);  /* NewOtAttribute($2, nil, $1.text, 0) */ }
    | plsql_identifier KW_REF component_subtype_def
        { yyNode($$);  /* NewOtAttribute($3, nil, $1.text, #REF) */ }
    | plsql_identifier component_subtype_def external_name_clause
        { yyNode($$);  /* NewOtAttribute($2, $3, $1.text, 0) */ }
    | plsql_identifier KW_REF component_subtype_def external_name_clause
        { yyNode($$);  /* NewOtAttribute($3, $4, $1.text, #REF) */ }
    ;

external_name_clause
    : KW_EXTERNAL KW_NAME SQ_STRING
        { yyNode($$);  /* NewExternalNameClause($3.text, #EXTERNAL, #NAME) */ }
    | KW_EXTERNAL KW_NAME CHARACTER_LITERAL
        { yyNode($$);  /* NewExternalNameClause($3.text, #EXTERNAL, #NAME) */ }
    ;

ot_element_list
    : ot_element
        { yyNode($$);  /* AppendOtElementList(nil, $1) */ }
    | ot_element_list ',' ot_element
        { yyNode($$);  /* AppendOtElementList($1, $3) */ }
    ;

ot_element
    : ot_subprogram_spec
        { yyNode($$);  /* NewOtElement(nil, nil, nil, nil, $1) */ }
    | ot_constructor_spec
        { yyNode($$);  /* NewOtElement(nil, $1, nil, nil, nil) */ }
    | inheritance_list ot_constructor_spec
        { yyNode($$);  /* NewOtElement($1, $2, nil, nil, nil) */ }
    | ot_map_order_func_spec
        { yyNode($$);  /* NewOtElement(nil, nil, $1, nil, nil) */ }
    | inheritance_list ot_subprogram_spec
        { yyNode($$);  /* NewOtElement($1, nil, nil, nil, $2) */ }
    | inheritance_list ot_map_order_func_spec
        { yyNode($$);  /* NewOtElement($1, nil, $2, nil, nil) */ }
    | ot_pragma
        { yyNode($$);  /* NewOtElement(nil, nil, nil, $1, nil) */ }
    ;

ot_pragma
    : KW_PRAGMA simple_name '(' pragma_arg_s ')'
        { yyNode($$);  /* NewOtPragma("(", ")", $4, #PRAGMA, $2) */ }
    ;

ot_subprogram_spec
    : KW_MEMBER ot_proc_spec KW_AS ot_call_spec
        { yyNode($$);  /* NewOtSubprogramSpec($4, nil, $2, nil, #AS, 0, #MEMBER, 0) */ }
    | KW_MEMBER ot_proc_spec
        { yyNode($$);  /* NewOtSubprogramSpec(nil, nil, $2, nil, 0, 0, #MEMBER, 0) */ }
    | KW_STATIC ot_proc_spec KW_AS ot_call_spec
        { yyNode($$);  /* NewOtSubprogramSpec($4, nil, $2, nil, #AS, 0, 0, #STATIC) */ }
    | KW_STATIC ot_proc_spec
        { yyNode($$);  /* NewOtSubprogramSpec(nil, nil, $2, nil, 0, 0, 0, #STATIC) */ }
    | KW_MEMBER ot_proc_spec KW_IS ot_call_spec
        { yyNode($$);  /* NewOtSubprogramSpec($4, nil, $2, nil, 0, #IS, #MEMBER, 0) */ }
    | KW_STATIC ot_proc_spec KW_IS ot_call_spec
        { yyNode($$);  /* NewOtSubprogramSpec($4, nil, $2, nil, 0, #IS, 0, #STATIC) */ }
    | KW_MEMBER ot_func_spec ot_return_clause
        { yyNode($$);  /* NewOtSubprogramSpec(nil, $2, nil, $3, 0, 0, #MEMBER, 0) */ }
    | KW_STATIC ot_func_spec ot_return_clause
        { yyNode($$);  /* NewOtSubprogramSpec(nil, $2, nil, $3, 0, 0, 0, #STATIC) */ }
    ;

ot_proc_spec
    : KW_PROCEDURE compound_name formal_part_opt
        { yyNode($$);  /* NewOtProcSpec($2, $3, #PROCEDURE, nil) */ }
    | KW_PROCEDURE compound_name formal_part_opt proc_spec_tail1
        { yyNode($$);  /* NewOtProcSpec($2, $3, #PROCEDURE, $4) */ }
    ;

ot_func_spec
    : KW_FUNCTION designator formal_part_opt
        { yyNode($$);  /* NewOtFuncSpec($2, $3, #FUNCTION) */ }
    ;

ot_return_clause
    : KW_RETURN component_subtype_def KW_AS ot_call_spec
        { yyNode($$);  /* NewOtReturnClause($2, $4, #AS, 0, #RETURN, nil, nil, nil, nil) */ }
    | KW_RETURN component_subtype_def KW_IS ot_call_spec
        { yyNode($$);  /* NewOtReturnClause($2, $4, 0, #IS, #RETURN, nil, nil, nil, nil) */ }
    | KW_RETURN component_subtype_def
        { yyNode($$);  /* NewOtReturnClause($2, nil, 0, 0, #RETURN, nil, nil, nil, nil) */ }
    | KW_RETURN component_subtype_def sqlj_object_type_sig_tail
        { yyNode($$);  /* NewOtReturnClause($2, nil, 0, 0, #RETURN, nil, $3, nil, nil) */ }
    | KW_RETURN self_as_result sqlj_object_type_sig_tail
        { yyNode($$);  /* NewOtReturnClause(nil, nil, 0, 0, #RETURN, $2, $3, nil, nil) */ }
    | KW_RETURN component_subtype_def func_spec_aux_s1
        { yyNode($$);  /* NewOtReturnClause($2, nil, 0, 0, #RETURN, nil, nil, $3, nil) */ }
    | KW_RETURN component_subtype_def func_aggr_tail
        { yyNode($$);  /* NewOtReturnClause($2, nil, 0, 0, #RETURN, nil, nil, nil, $3) */ }
    | KW_RETURN component_subtype_def func_spec_aux_s1 func_aggr_tail
        { yyNode($$);  /* NewOtReturnClause($2, nil, 0, 0, #RETURN, nil, nil, $3, $4) */ }
    ;

sqlj_object_type_sig_tail
    : external_name_clause
        { yyNode($$);  /* NewSqljObjectTypeSigTail($1, nil) */ }
    | external_variable_name_clause
        { yyNode($$);  /* NewSqljObjectTypeSigTail(nil, $1) */ }
    ;

external_variable_name_clause
    : KW_EXTERNAL KW_VARIABLE KW_NAME SQ_STRING
        { yyNode($$);  /* NewExternalVariableNameClause($4.text, #EXTERNAL, #NAME, #VARIABLE) */ }
    | KW_EXTERNAL KW_VARIABLE KW_NAME CHARACTER_LITERAL
        { yyNode($$);  /* NewExternalVariableNameClause($4.text, #EXTERNAL, #NAME, #VARIABLE) */ }
    ;

self_as_result
    : KW_SELF KW_AS KW_RESULT
        { yyNode($$);  /* NewSelfAsResult(#AS, #RESULT, #SELF) */ }
    ;

ot_map_order_func_spec
    : KW_MAP KW_MEMBER ot_func_spec ot_return_clause
        { yyNode($$);  /* NewOtMapOrderFuncSpec($3, $4, #MAP, #MEMBER, 0) */ }
    | KW_ORDER KW_MEMBER ot_func_spec ot_return_clause
        { yyNode($$);  /* NewOtMapOrderFuncSpec($3, $4, 0, #MEMBER, #ORDER) */ }
    ;

ot_constructor_spec
    : ot_constructor_spec_aux
        { yyNode($$);  /* NewOtConstructorSpec(nil, $1, 0, 0) */ }
    | ot_constructor_spec_aux KW_AS ot_call_spec
        { yyNode($$);  /* NewOtConstructorSpec($3, $1, #AS, 0) */ }
    | ot_constructor_spec_aux KW_IS ot_call_spec
        { yyNode($$);  /* NewOtConstructorSpec($3, $1, 0, #IS) */ }
    ;

ot_constructor_spec_aux
    : KW_CONSTRUCTOR KW_FUNCTION designator KW_RETURN self_as_result
        { yyNode($$);  /* NewOtConstructorSpecAux(nil, $3, #CONSTRUCTOR, #FUNCTION, #RETURN, $5) */ }
    | KW_CONSTRUCTOR KW_FUNCTION designator constructor_param_list KW_RETURN self_as_result
        { yyNode($$);  /* NewOtConstructorSpecAux($4, $3, #CONSTRUCTOR, #FUNCTION, #RETURN, $6) */ }
    ;

constructor_param_list
    : '(' KW_SELF KW_IN KW_OUT component_subtype_def ',' param_s ')'
        { yyNode($$);  /* NewConstructorParamList("(", ")", ",", $5, $7, #IN, #OUT, #SELF) */ }
    | '(' param_s ')'
        { yyNode($$);  /* NewConstructorParamList("(", ")", nil, nil, $2, 0, 0, 0) */ }
    /* added: SELF IN OUT NOCOPY, SELF IN and SELF IN OUT alone (a constructor without
       further parameters); the SELF parameter is an ordinary parameter of the list */
    | '(' self_param_s ')'
        { yyNode($$);  /* NewConstructorParamList("(", ")", nil, nil, $2, 0, 0, 0) */ }
    ;

self_param_s
    : self_param
        { yyNode($$);  /* AppendParamS(nil, $1) */ }
    | self_param_s ',' param
        { yyNode($$);  /* AppendParamS($1, $3) */ }
    ;

self_param
    : KW_SELF KW_IN KW_OUT KW_NOCOPY component_subtype_def
        { yyNode($$);  /* NewParam($1.text, NewMode(0, #IN, #OUT, #NOCOPY, 0), $5, NewInitOpt(nil, NewNotNullOpt(1, 0, 0)), 0) */ }
    | KW_SELF KW_IN KW_OUT component_subtype_def
        { yyNode($$);  /* NewParam($1.text, NewMode(0, #IN, #OUT, 0, 0), $4, NewInitOpt(nil, NewNotNullOpt(1, 0, 0)), 0) */ }
    | KW_SELF KW_IN component_subtype_def
        { yyNode($$);  /* NewParam($1.text, NewMode(0, #IN, 0, 0, 0), $3, NewInitOpt(nil, NewNotNullOpt(1, 0, 0)), 0) */ }
    ;

ot_call_spec
    : KW_LANGUAGE java_declaration
        { yyNode($$);  /* NewOtCallSpec(nil, $2, #LANGUAGE) */ }
    | KW_LANGUAGE C_declaration
        { yyNode($$);  /* NewOtCallSpec($2, nil, #LANGUAGE) */ }
    ;

java_declaration
    : KW_JAVA KW_NAME SQ_STRING
        { yyNode($$);  /* NewJavaDeclaration($3.text, #JAVA, #NAME) */ }
    ;

C_declaration
    : KW_C KW_LIBRARY compound_name params_opt
        { yyNode($$);  /* NewCDeclaration(nil, nil, nil, $4, 0, #C, 0, #LIBRARY, 0, nil, $3) */ }
    | KW_C KW_NAME IDENTIFIER KW_LIBRARY compound_name params_opt
        { yyNode($$);  /* NewCDeclaration(nil, nil, $3.text, $6, 0, #C, 0, #LIBRARY, #NAME, nil, $5) */ }
    | KW_C KW_LIBRARY compound_name KW_AGENT KW_IN '(' value_s ')' params_opt
        { yyNode($$);  /* NewCDeclaration("(", ")", nil, $9, #AGENT, #C, #IN, #LIBRARY, 0, $7, $3) */ }
    | KW_C KW_NAME IDENTIFIER KW_LIBRARY compound_name KW_AGENT KW_IN '(' value_s ')' params_opt
        { yyNode($$);  /* NewCDeclaration("(", ")", $3.text, $11, #AGENT, #C, #IN, #LIBRARY, #NAME, $9, $5) */ }
    ;

create_type_body
    : create_replace KW_TYPE KW_BODY compound_name KW_AS ot_subpog_body_list KW_END ';'
        { yyNode($$);  /* NewCreateTypeBody(";", $4, $1, $6, #AS, #BODY, #END, 0, #TYPE, nil) */ }
    | create_replace KW_TYPE KW_BODY compound_name KW_IS ot_subpog_body_list KW_END ';'
        { yyNode($$);  /* NewCreateTypeBody(";", $4, $1, $6, 0, #BODY, #END, #IS, #TYPE, nil) */ }
    | create_replace editionable_opt KW_TYPE KW_BODY compound_name KW_AS ot_subpog_body_list KW_END ';'
        { yyNode($$);  /* NewCreateTypeBody(";", $5, $1, $7, #AS, #BODY, #END, 0, #TYPE, $2) */ }
    | create_replace editionable_opt KW_TYPE KW_BODY compound_name KW_IS ot_subpog_body_list KW_END ';'
        { yyNode($$);  /* NewCreateTypeBody(";", $5, $1, $7, 0, #BODY, #END, #IS, #TYPE, $2) */ }
    | KW_TYPE KW_BODY compound_name KW_AS ot_subpog_body_list KW_END ';'
        { yyNode($$);  /* NewCreateTypeBody(";", $3, nil, $5, #AS, #BODY, #END, 0, #TYPE, nil) */ }
    | KW_TYPE KW_BODY compound_name KW_IS ot_subpog_body_list KW_END ';'
        { yyNode($$);  /* NewCreateTypeBody(";", $3, nil, $5, 0, #BODY, #END, #IS, #TYPE, nil) */ }
    ;

ot_subpog_body_list
    : ot_subpog_body
        { yyNode($$);  /* AppendOtSubpogBodyList(nil, $1) */ }
    | ot_subpog_body_list ot_subpog_body
        { yyNode($$);  /* AppendOtSubpogBodyList($1, $2) */ }
    ;

ot_subpog_body
    : inheritance_list KW_STATIC ot_subpog_body_aux
        { yyNode($$);  /* NewOtSubpogBody($1, nil, nil, $3, 0, 0, 0, #STATIC) */ }
    | KW_STATIC ot_subpog_body_aux
        { yyNode($$);  /* NewOtSubpogBody(nil, nil, nil, $2, 0, 0, 0, #STATIC) */ }
    | inheritance_list ot_subpog_body_aux
        { yyNode($$);  /* NewOtSubpogBody($1, nil, nil, $2, 0, 0, 0, 0) */ }
    | ot_subpog_body_aux
        { yyNode($$);  /* NewOtSubpogBody(nil, nil, nil, $1, 0, 0, 0, 0) */ }
    | inheritance_list ot_constructor_body
        { yyNode($$);  /* NewOtSubpogBody($1, $2, nil, nil, 0, 0, 0, 0) */ }
    | ot_constructor_body
        { yyNode($$);  /* NewOtSubpogBody(nil, $1, nil, nil, 0, 0, 0, 0) */ }
    | inheritance_list KW_MAP KW_MEMBER ot_func_body
        { yyNode($$);  /* NewOtSubpogBody($1, nil, $4, nil, #MAP, #MEMBER, 0, 0) */ }
    | inheritance_list KW_ORDER KW_MEMBER ot_func_body
        { yyNode($$);  /* NewOtSubpogBody($1, nil, $4, nil, 0, #MEMBER, #ORDER, 0) */ }
    | KW_MAP KW_MEMBER ot_func_body
        { yyNode($$);  /* NewOtSubpogBody(nil, nil, $3, nil, #MAP, #MEMBER, 0, 0) */ }
    | KW_ORDER KW_MEMBER ot_func_body
        { yyNode($$);  /* NewOtSubpogBody(nil, nil, $3, nil, 0, #MEMBER, #ORDER, 0) */ }
    ;

ot_subpog_body_aux
    : ot_proc_body
        { yyNode($$);  /* NewOtSubpogBodyAux(nil, $1) */ }
    | ot_func_body
        { yyNode($$);  /* NewOtSubpogBodyAux($1, nil) */ }
    ;

ot_proc_body
    : ot_proc_spec KW_AS ot_call_spec
        { yyNode($$);  /* NewOtProcBody(nil, nil, nil, nil, $3, $1, #AS, 0, 0) */ }
    | ot_proc_spec KW_IS ot_call_spec
        { yyNode($$);  /* NewOtProcBody(nil, nil, nil, nil, $3, $1, 0, 0, #IS) */ }
    | ot_proc_spec KW_AS decl_part block_body KW_END id_opt ';'
        { yyNode($$);  /* NewOtProcBody(";", $4, $3, $6, nil, $1, #AS, #END, 0) */ }
    | ot_proc_spec KW_IS decl_part block_body KW_END id_opt ';'
        { yyNode($$);  /* NewOtProcBody(";", $4, $3, $6, nil, $1, 0, #END, #IS) */ }
    ;

ot_func_body
    : ot_func_spec KW_RETURN component_subtype_def KW_AS ot_call_spec
        { yyNode($$);  /* NewOtFuncBody(nil, nil, $3, nil, nil, $5, $1, #AS, 0, 0, #RETURN, nil, nil) */ }
    | ot_func_spec KW_RETURN component_subtype_def KW_IS ot_call_spec
        { yyNode($$);  /* NewOtFuncBody(nil, nil, $3, nil, nil, $5, $1, 0, 0, #IS, #RETURN, nil, nil) */ }
    | ot_func_spec KW_RETURN component_subtype_def KW_AS decl_part block_body KW_END id_opt ';'
        { yyNode($$);  /* NewOtFuncBody(";", $6, $3, $5, $8, nil, $1, #AS, #END, 0, #RETURN, nil, nil) */ }
    | ot_func_spec KW_RETURN component_subtype_def KW_IS decl_part block_body KW_END id_opt ';'
        { yyNode($$);  /* NewOtFuncBody(";", $6, $3, $5, $8, nil, $1, 0, #END, #IS, #RETURN, nil, nil) */ }
    | ot_func_spec KW_RETURN component_subtype_def func_spec_aux_s1 KW_AS ot_call_spec
        { yyNode($$);  /* NewOtFuncBody(nil, nil, $3, nil, nil, $6, $1, #AS, 0, 0, #RETURN, $4, nil) */ }
    | ot_func_spec KW_RETURN component_subtype_def func_aggr_tail KW_AS ot_call_spec
        { yyNode($$);  /* NewOtFuncBody(nil, nil, $3, nil, nil, $6, $1, #AS, 0, 0, #RETURN, nil, $4) */ }
    | ot_func_spec KW_RETURN component_subtype_def func_spec_aux_s1 func_aggr_tail KW_AS ot_call_spec
        { yyNode($$);  /* NewOtFuncBody(nil, nil, $3, nil, nil, $7, $1, #AS, 0, 0, #RETURN, $4, $5) */ }
    | ot_func_spec KW_RETURN component_subtype_def func_spec_aux_s1 KW_IS ot_call_spec
        { yyNode($$);  /* NewOtFuncBody(nil, nil, $3, nil, nil, $6, $1, 0, 0, #IS, #RETURN, $4, nil) */ }
    | ot_func_spec KW_RETURN component_subtype_def func_aggr_tail KW_IS ot_call_spec
        { yyNode($$);  /* NewOtFuncBody(nil, nil, $3, nil, nil, $6, $1, 0, 0, #IS, #RETURN, nil, $4) */ }
    | ot_func_spec KW_RETURN component_subtype_def func_spec_aux_s1 func_aggr_tail KW_IS ot_call_spec
        { yyNode($$);  /* NewOtFuncBody(nil, nil, $3, nil, nil, $7, $1, 0, 0, #IS, #RETURN, $4, $5) */ }
    | ot_func_spec KW_RETURN component_subtype_def func_spec_aux_s1 KW_AS decl_part block_body KW_END id_opt ';'
        { yyNode($$);  /* NewOtFuncBody(";", $7, $3, $6, $9, nil, $1, #AS, #END, 0, #RETURN, $4, nil) */ }
    | ot_func_spec KW_RETURN component_subtype_def func_aggr_tail KW_AS decl_part block_body KW_END id_opt ';'
        { yyNode($$);  /* NewOtFuncBody(";", $7, $3, $6, $9, nil, $1, #AS, #END, 0, #RETURN, nil, $4) */ }
    | ot_func_spec KW_RETURN component_subtype_def func_spec_aux_s1 func_aggr_tail KW_AS decl_part block_body KW_END id_opt ';'
        { yyNode($$);  /* NewOtFuncBody(";", $8, $3, $7, $10, nil, $1, #AS, #END, 0, #RETURN, $4, $5) */ }
    | ot_func_spec KW_RETURN component_subtype_def func_spec_aux_s1 KW_IS decl_part block_body KW_END id_opt ';'
        { yyNode($$);  /* NewOtFuncBody(";", $7, $3, $6, $9, nil, $1, 0, #END, #IS, #RETURN, $4, nil) */ }
    | ot_func_spec KW_RETURN component_subtype_def func_aggr_tail KW_IS decl_part block_body KW_END id_opt ';'
        { yyNode($$);  /* NewOtFuncBody(";", $7, $3, $6, $9, nil, $1, 0, #END, #IS, #RETURN, nil, $4) */ }
    | ot_func_spec KW_RETURN component_subtype_def func_spec_aux_s1 func_aggr_tail KW_IS decl_part block_body KW_END id_opt ';'
        { yyNode($$);  /* NewOtFuncBody(";", $8, $3, $7, $10, nil, $1, 0, #END, #IS, #RETURN, $4, $5) */ }
    ;

ot_constructor_body
    : ot_constructor_spec
        { yyNode($$);  /* NewOtConstructorBody(nil, nil, nil, nil, $1, nil, 0, 0, 0) */ }
    | ot_constructor_spec_aux KW_AS decl_part block_body KW_END id_opt ';'
        { yyNode($$);  /* NewOtConstructorBody(";", $4, $3, $6, nil, $1, #AS, #END, 0) */ }
    | ot_constructor_spec_aux KW_IS decl_part block_body KW_END id_opt ';'
        { yyNode($$);  /* NewOtConstructorBody(";", $4, $3, $6, nil, $1, 0, #END, #IS) */ }
    ;

create_trigger
    : create_replace KW_TRIGGER compound_name trigger_clause trigger_event_clause trigger_when_condition trigger_code
        { yyNode($$);  /* NewCreateTrigger($3, $1, #TRIGGER, $4, $7, $5, $6, nil, nil) */ }
    | create_replace KW_TRIGGER compound_name trigger_clause trigger_event_clause trigger_code
        { yyNode($$);  /* NewCreateTrigger($3, $1, #TRIGGER, $4, $6, $5, nil, nil, nil) */ }
    | create_replace editionable_opt KW_TRIGGER compound_name trigger_clause trigger_event_clause trigger_when_condition trigger_code
        { yyNode($$);  /* NewCreateTrigger($4, $1, #TRIGGER, $5, $8, $6, $7, $2, nil) */ }
    | create_replace editionable_opt KW_TRIGGER compound_name trigger_clause trigger_event_clause trigger_code
        { yyNode($$);  /* NewCreateTrigger($4, $1, #TRIGGER, $5, $7, $6, nil, $2, nil) */ }
    | KW_TRIGGER compound_name trigger_clause trigger_event_clause trigger_when_condition trigger_code
        { yyNode($$);  /* NewCreateTrigger($2, nil, #TRIGGER, $3, $6, $4, $5, nil, nil) */ }
    | KW_TRIGGER compound_name trigger_clause trigger_event_clause trigger_code
        { yyNode($$);  /* NewCreateTrigger($2, nil, #TRIGGER, $3, $5, $4, nil, nil, nil) */ }
    | create_replace KW_TRIGGER compound_name KW_FOR compound_dml_trigger
        { yyNode($$);  /* NewCreateTrigger($3, $1, #TRIGGER, nil, nil, nil, nil, nil, $5) */ }
    ;

compound_dml_trigger
    : dml_event_clause trigger_when_condition compound_trigger_block
        { $$.node = new Tcompound_dml_trigger(node_cast<Tdml_event_clause>($1.node), node_cast<Ttrigger_when_condition>($2.node), node_cast<Tcompound_trigger_block>($3.node)); }
    | dml_event_clause compound_trigger_block
        { $$.node = new Tcompound_dml_trigger(node_cast<Tdml_event_clause>($1.node), nullptr, node_cast<Tcompound_trigger_block>($2.node)); }
    ;

compound_trigger_block
    : KW_COMPOUND KW_TRIGGER decl_part trigger_timing_point_section_list KW_END id_opt ';'
        { $$.node = new Tcompound_trigger_block(node_cast<Tdecl_part>($3.node), node_cast<Ttrigger_timing_point_section_list>($4.node), node_cast<Tid_opt>($6.node)); }
    | KW_COMPOUND KW_TRIGGER trigger_timing_point_section_list KW_END id_opt ';'
        { $$.node = new Tcompound_trigger_block(nullptr, node_cast<Ttrigger_timing_point_section_list>($3.node), node_cast<Tid_opt>($5.node)); }
    ;

trigger_timing_point_section_list
    : trigger_timing_point_section
        { $$.node = new Ttrigger_timing_point_section_list(node_cast<Ttrigger_timing_point_section>($1.node)); }
    | trigger_timing_point_section_list trigger_timing_point_section
        { yyTakeNode($$, $1); yyAddChild($$, $2); }
    ;

trigger_timing_point_section
    : trigger_timing_point KW_IS block_body KW_END trigger_timing_point ';'
        { $$.node = new Ttrigger_timing_point_section(node_cast<Ttrigger_timing_point>($1.node), node_cast<Tblock_body>($3.node), node_cast<Ttrigger_timing_point>($5.node)); yyCheckTimingPoint($1, $5); }
    ;

trigger_timing_point
    : KW_BEFORE_STATEMENT
        { yyTimingPoint($$, 301, 570);  /* BEFORE, STATEMENT */ }
    | KW_BEFORE_EACH KW_ROW
        { yyTimingPoint($$, 301, 539);  /* BEFORE, ROW */ }
    | KW_AFTER_STATEMENT
        { yyTimingPoint($$, 286, 570);  /* AFTER, STATEMENT */ }
    | KW_AFTER_EACH KW_ROW
        { yyTimingPoint($$, 286, 539);  /* AFTER, ROW */ }
    | KW_INSTEAD_OF KW_EACH KW_ROW
        { yyTimingPoint($$, 418, 539);  /* INSTEAD, ROW */ }
    ;

trigger_clause
    : KW_BEFORE
        { yyNode($$);  /* NewTriggerClause(0, #BEFORE, 0, 0) */ }
    | KW_AFTER
        { yyNode($$);  /* NewTriggerClause(#AFTER, 0, 0, 0) */ }
    | KW_INSTEAD_OF
        { yyNode($$);  /* NewTriggerClause(0, 0, #INSTEAD, #OF) */ }
    ;

trigger_event_clause
    : dml_event_clause
        { yyNode($$);  /* NewTriggerEventClause(nil, nil, $1, 0, 0, 0, nil) */ }
    | dll_event_list KW_ON KW_SCHEMA
        { yyNode($$);  /* NewTriggerEventClause(nil, $1, nil, 0, #ON, #SCHEMA, nil) */ }
    | dll_event_list KW_ON simple_name '.' KW_SCHEMA
        { yyNode($$);  /* NewTriggerEventClause(".", $1, nil, 0, #ON, #SCHEMA, $3) */ }
    | dll_event_list KW_ON KW_DATABASE
        { yyNode($$);  /* NewTriggerEventClause(nil, $1, nil, #DATABASE, #ON, 0, nil) */ }
    ;

dml_event_clause
    : dml_event_list dml_event_clause_tail dml_event_clause_tail2 trigger_edition_clause_opt trigger_ordering_clause_opt trigger_state_clause_opt
        { yyNode($$);  /* NewDmlEventClause($2, $3, $1, $4, $5, $6) */ }
    ;

dml_event_list
    : trg_dml_event
        { yyNode($$);  /* AppendDmlEventList(nil, $1) */ }
    | dml_event_list KW_OR trg_dml_event
        { yyNode($$);  /* AppendDmlEventList($1, $3) */ }
    ;

trg_dml_event
    : KW_DELETE
        { yyNode($$);  /* NewTrgDmlEvent(nil, #DELETE, 0, 0, 0) */ }
    | KW_INSERT
        { yyNode($$);  /* NewTrgDmlEvent(nil, 0, #INSERT, 0, 0) */ }
    | KW_UPDATE
        { yyNode($$);  /* NewTrgDmlEvent(nil, 0, 0, 0, #UPDATE) */ }
    | KW_UPDATE KW_OF c_name_list
        { yyNode($$);  /* NewTrgDmlEvent($3, 0, 0, #OF, #UPDATE) */ }
    | KW_INSERT KW_OF c_name_list
        { yyNode($$);  /* NewTrgDmlEvent($3, 0, #INSERT, #OF, 0) */ }
    | KW_DELETE KW_OF c_name_list
        { yyNode($$);  /* NewTrgDmlEvent($3, #DELETE, 0, #OF, 0) */ }
    ;

dml_event_clause_tail
    : KW_ON compound_name
        { yyNode($$);  /* NewDmlEventClauseTail($2, 0, 0, #ON, 0, nil) */ }
    | KW_ON KW_NESTED KW_TABLE compound_name KW_OF compound_name
        { yyNode($$);  /* NewDmlEventClauseTail($4, #NESTED, #OF, #ON, #TABLE, $6) */ }
    ;

dml_event_clause_tail2
    : %empty
        { yyNode($$);  /* NewDmlEventClauseTail2(true, 0, 0, 0, nil) */ }
    | trg_referencing_clause
        { yyNode($$);  /* NewDmlEventClauseTail2(false, 0, 0, 0, $1) */ }
    | KW_FOR KW_EACH KW_ROW
        { yyNode($$);  /* NewDmlEventClauseTail2(false, #EACH, #FOR, #ROW, nil) */ }
    | trg_referencing_clause KW_FOR KW_EACH KW_ROW
        { yyNode($$);  /* NewDmlEventClauseTail2(false, #EACH, #FOR, #ROW, $1) */ }
    ;

trg_referencing_clause
    : KW_REFERENCING referencing_list
        { yyNode($$);  /* NewTrgReferencingClause($2, #REFERENCING, 0) */ }
    | KW_REFERENCES referencing_list
        { yyNode($$);  /* NewTrgReferencingClause($2, 0, #REFERENCES) */ }
    ;

referencing_list
    : referencing_item
        { yyNode($$);  /* AppendReferencingList(nil, $1) */ }
    | referencing_list referencing_item
        { yyNode($$);  /* AppendReferencingList($1, $2) */ }
    ;

referencing_item
    : KW_OLD simple_name
        { yyNode($$);  /* NewReferencingItem(0, 0, #OLD, 0, $2) */ }
    | KW_OLD KW_AS simple_name
        { yyNode($$);  /* NewReferencingItem(#AS, 0, #OLD, 0, $3) */ }
    | KW_NEW simple_name
        { yyNode($$);  /* NewReferencingItem(0, #NEW, 0, 0, $2) */ }
    | KW_NEW KW_AS simple_name
        { yyNode($$);  /* NewReferencingItem(#AS, #NEW, 0, 0, $3) */ }
    | KW_PARENT simple_name
        { yyNode($$);  /* NewReferencingItem(0, 0, 0, #PARENT, $2) */ }
    | KW_PARENT KW_AS simple_name
        { yyNode($$);  /* NewReferencingItem(#AS, 0, 0, #PARENT, $3) */ }
    ;

trigger_edition_clause_opt
    : %empty
        { yyNode($$);  /* NewTriggerEditionClauseOpt(true, 0, 0, 0) */ }
    | KW_FORWARD KW_CROSSEDITION
        { yyNode($$);  /* NewTriggerEditionClauseOpt(false, #FORWARD, 0, #CROSSEDITION) */ }
    | KW_REVERSE KW_CROSSEDITION
        { yyNode($$);  /* NewTriggerEditionClauseOpt(false, 0, #REVERSE, #CROSSEDITION) */ }
    | KW_CROSSEDITION
        { yyNode($$);  /* NewTriggerEditionClauseOpt(false, 0, 0, #CROSSEDITION) */ }
    ;

trigger_ordering_clause_opt
    : %empty
        { yyNode($$);  /* NewTriggerOrderingClauseOpt(true, 0, 0, nil) */ }
    | KW_FOLLOWS c_name_list
        { yyNode($$);  /* NewTriggerOrderingClauseOpt(false, #FOLLOWS, 0, $2) */ }
    | KW_PRECEDES c_name_list
        { yyNode($$);  /* NewTriggerOrderingClauseOpt(false, 0, #PRECEDES, $2) */ }
    ;

trigger_state_clause_opt
    : %empty
        { yyNode($$);  /* NewTriggerStateClauseOpt(true, 0, 0) */ }
    | KW_ENABLE
        { yyNode($$);  /* NewTriggerStateClauseOpt(false, #ENABLE, 0) */ }
    | KW_DISABLE
        { yyNode($$);  /* NewTriggerStateClauseOpt(false, 0, #DISABLE) */ }
    ;

dll_event_list
    : dll_event
        { yyNode($$);  /* AppendDllEventList(nil, $1) */ }
    | dll_event_list KW_OR dll_event
        { yyNode($$);  /* AppendDllEventList($1, $3) */ }
    ;

dll_event
    : simple_name
        { yyNode($$);  /* NewDllEvent($1, nil, 0) */ }
    | simple_name simple_name
        { yyNode($$);  /* NewDllEvent($1, $2, 0) */ }
    | KW_CREATE
        { yyNode($$);  /* NewDllEvent(nil, nil, #CREATE) */ }
    | KW_GRANT
        { yyNode($$);  /* NewDllEvent(nil, nil, #GRANT) */ }
    ;

trigger_when_condition
    : KW_WHEN '(' condition ')'
        { yyNode($$);  /* NewTriggerWhenCondition("(", ")", $3, #WHEN) */ }
    ;

trigger_code
    : block_statement
        { yyNode($$);  /* NewTriggerCode(nil, $1, nil) */ }
    | call_statement ';'
        { yyNode($$);  /* NewTriggerCode(";", nil, $1) */ }
    /* added: a CALL body as Oracle writes it, ended by the slash line without a semicolon */
    | call_statement
        { yyNode($$);  /* NewTriggerCode(nil, nil, $1) */ }
    ;

call_statement
    : KW_CALL name
        { yyNode($$);  /* NewCallStatement($2, #CALL, 0, 0, nil, nil) */ }
    | KW_CALL name KW_INTO simple_name
        { yyNode($$);  /* NewCallStatement($2, #CALL, 0, #INTO, $4, nil) */ }
    | KW_CALL name KW_INTO simple_name KW_INDICATOR simple_name
        { yyNode($$);  /* NewCallStatement($2, #CALL, #INDICATOR, #INTO, $4, $6) */ }
    ;

row_limiting_clause
    : row_limiting_offset
        { yyNode($$);  /* NewRowLimitingClause($1, nil) */ }
    | row_limiting_offset row_limiting_fetch
        { yyNode($$);  /* NewRowLimitingClause($1, $2) */ }
    | row_limiting_fetch
        { yyNode($$);  /* NewRowLimitingClause(nil, $1) */ }
    ;

row_limiting_offset
    : KW_OFFSET expr row_limiting_rows
        { yyNode($$);  /* NewRowLimitingOffset($2, $3) */ }
    ;

row_limiting_rows
    : KW_ROWS
        { yyNode($$);  /* NewRowLimitingRows(#ROWS, 0) */ }
    | KW_ROW
        { yyNode($$);  /* NewRowLimitingRows(0, #ROW) */ }
    ;

row_limiting_fetch
    : KW_FETCH row_limiting_scope row_limiting_rows row_limiting_exact
        { yyNode($$);  /* NewRowLimitingFetch($2, nil, $3, $4) */ }
    | KW_FETCH row_limiting_scope row_limiting_rowcount row_limiting_rows row_limiting_exact
        { yyNode($$);  /* NewRowLimitingFetch($2, $3, $4, $5) */ }
    ;

row_limiting_rowcount
    : expr KW_PERCENT
        { yyNode($$);  /* NewRowLimitingRowcount($1, #PERCENT) */ }
    | expr
        { yyNode($$);  /* NewRowLimitingRowcount($1, 0) */ }
    ;

row_limiting_scope
    : KW_FIRST
        { yyNode($$);  /* NewRowLimitingScope(#FIRST, 0) */ }
    | KW_NEXT
        { yyNode($$);  /* NewRowLimitingScope(0, #NEXT) */ }
    ;

row_limiting_exact
    : KW_ONLY
        { yyNode($$);  /* NewRowLimitingExact(true, false) */ }
    | KW_WITH KW_TIES
        { yyNode($$);  /* NewRowLimitingExact(false, true) */ }
    ;

plsql_identifier
    : IDENTIFIER
        { $$.text = $1.text; }
    | plsql_keyword_name
        { $$.text = $1.text; }
    | error
        { yyForgiveIdentifier($$); }
    ;

plsql_keyword_name
    : KW_A
        { $$ = $1; }
    | KW_ACCESSIBLE
        { $$ = $1; }
    | KW_AFTER
        { $$ = $1; }
    | KW_AGENT
        { $$ = $1; }
    | KW_AGGREGATE
        { $$ = $1; }
    | KW_ARRAY
        { $$ = $1; }
    | KW_AT
        { $$ = $1; }
    | KW_ATTRIBUTE
        { $$ = $1; }
    | KW_AUTHID
        { $$ = $1; }
    | KW_AUTO
        { $$ = $1; }
    | KW_AUTOMATIC
        { $$ = $1; }
    | KW_AUTONOMUS_TRANSACTION
        { $$ = $1; }
    | KW_BATCH
        { $$ = $1; }
    | KW_BEFORE
        { $$ = $1; }
    | KW_BLOCK
        { $$ = $1; }
    | KW_BODY
        { $$ = $1; }
    | KW_BOTH
        { $$ = $1; }
    | KW_BREADTH
        { $$ = $1; }
    | KW_BULK
        { $$ = $1; }
    | KW_BULK_EXCEPTIONS
        { $$ = $1; }
    | KW_BULK_ROWCOUNT
        { $$ = $1; }
    | KW_BYTE
        { $$ = $1; }
    | KW_C
        { $$ = $1; }
    | KW_CALL
        { $$ = $1; }
    | KW_CALLING
        { $$ = $1; }
    | KW_CASCADE
        { $$ = $1; }
    | KW_CAST
        { $$ = $1; }
    | KW_CHAR
        { $$ = $1; }
    | KW_CHARACTER
        { $$ = $1; }
    | KW_CHARSET
        { $$ = $1; }
    | KW_CHARSETFORM
        { $$ = $1; }
    | KW_CHARSETID
        { $$ = $1; }
    | KW_CHAR_BASE
        { $$ = $1; }
    | KW_CHAR_CS
        { $$ = $1; }
    | KW_CHR
        { $$ = $1; }
    | KW_CLOB_BASE
        { $$ = $1; }
    | KW_CLOSE
        { $$ = $1; }
    | KW_CLUSTER_ID
        { $$ = $1; }
    | KW_CLUSTER_PROBABILITY
        { $$ = $1; }
    | KW_CLUSTER_SET
        { $$ = $1; }
    | KW_COLLECT
        { $$ = $1; }
    | KW_COLUMNS
        { $$ = $1; }
    | KW_COMMENT
        { $$ = $1; }
    | KW_COMMIT
        { $$ = $1; }
    | KW_COMMITTED
        { $$ = $1; }
    | KW_COMPILED
        { $$ = $1; }
    | KW_COMPOUND
        { $$ = $1; }
    | KW_CONNECT_BY_ROOT
        { $$ = $1; }
    | KW_CONSTANT
        { $$ = $1; }
    | KW_CONSTRAINT
        { $$ = $1; }
    | KW_CONSTRUCTOR
        { $$ = $1; }
    | KW_CONTENT
        { $$ = $1; }
    | KW_CONTEXT
        { $$ = $1; }
    | KW_CONTINUE
        { $$ = $1; }
    | KW_CONVERT
        { $$ = $1; }
    | KW_CORRUPT_XID
        { $$ = $1; }
    | KW_CORRUPT_XID_ALL
        { $$ = $1; }
    | KW_COST
        { $$ = $1; }
    | KW_COUNT
        { $$ = $1; }
    | KW_CROSS
        { $$ = $1; }
    | KW_CROSSEDITION
        { $$ = $1; }
    | KW_CUBE
        { $$ = $1; }
    | KW_CURRENT_USER
        { $$ = $1; }
    | KW_CURSOR
        { $$ = $1; }
    | KW_CUSTOMDATUM
        { $$ = $1; }
    | KW_CYCLE
        { $$ = $1; }
    | KW_DANGLING
        { $$ = $1; }
    | KW_DATA
        { $$ = $1; }
    | KW_DATABASE
        { $$ = $1; }
    | KW_DATE
        { $$ = $1; }
    | KW_DATE_BASE
        { $$ = $1; }
    | KW_DAY
        { $$ = $1; }
    | KW_DECREMENT
        { $$ = $1; }
    | KW_DEFINE
        { $$ = $1; }
    | KW_DEFINER
        { $$ = $1; }
    | KW_DELETE
        { $$ = $1; }
    | KW_DENSE_RANK
        { $$ = $1; }
    | KW_DEPTH
        { $$ = $1; }
    | KW_DEREF
        { $$ = $1; }
    | KW_DETERMINISTIC
        { $$ = $1; }
    | KW_DIMENSION
        { $$ = $1; }
    | KW_DISABLE
        { $$ = $1; }
    | KW_DO
        { $$ = $1; }
    | KW_DOCUMENT
        { $$ = $1; }
    | KW_DOUBLE
        { $$ = $1; }
    | KW_DURATION
        { $$ = $1; }
    | KW_EACH
        { $$ = $1; }
    | KW_EDITIONABLE
        { $$ = $1; }
    | KW_ELEMENT
        { $$ = $1; }
    | KW_EMPTY
        { $$ = $1; }
    | KW_ENABLE
        { $$ = $1; }
    | KW_ENCODING
        { $$ = $1; }
    | KW_ENTITYESCAPING
        { $$ = $1; }
    | KW_ERRORS
        { $$ = $1; }
    | KW_ERROR_CODE
        { $$ = $1; }
    | KW_ERROR_INDEX
        { $$ = $1; }
    | KW_ESCAPE
        { $$ = $1; }
    | KW_EVALNAME
        { $$ = $1; }
    | KW_EXCEPT
        { $$ = $1; }
    | KW_EXCEPTION
        { $$ = $1; }
    | KW_EXCEPTIONS
        { $$ = $1; }
    | KW_EXCLUDE
        { $$ = $1; }
    | KW_EXECUTE
        { $$ = $1; }
    | KW_EXISTS
        { $$ = $1; }
    | KW_EXIT
        { $$ = $1; }
    | KW_EXTEND
        { $$ = $1; }
    | KW_EXTERNAL
        { $$ = $1; }
    | KW_EXTRACT
        { $$ = $1; }
    | KW_FEATURE_ID
        { $$ = $1; }
    | KW_FEATURE_SET
        { $$ = $1; }
    | KW_FEATURE_VALUE
        { $$ = $1; }
    | KW_FINAL
        { $$ = $1; }
    | KW_FIRST
        { $$ = $1; }
    | KW_FIRST_VALUE
        { $$ = $1; }
    | KW_FIXED
        { $$ = $1; }
    | KW_FLOAT
        { $$ = $1; }
    | KW_FOLLOWS
        { $$ = $1; }
    | KW_FORALL
        { $$ = $1; }
    | KW_FORCE
        { $$ = $1; }
    | KW_FORWARD
        { $$ = $1; }
    | KW_FOUND
        { $$ = $1; }
    | KW_FULL
        { $$ = $1; }
    | KW_FUNCTION
        { $$ = $1; }
    | KW_GENERAL
        { $$ = $1; }
    | KW_GROUPING
        { $$ = $1; }
    | KW_HASH
        { $$ = $1; }
    | KW_HEAP
        { $$ = $1; }
    | KW_HIDDEN
        { $$ = $1; }
    | KW_HIDE
        { $$ = $1; }
    | KW_HOUR
        { $$ = $1; }
    | KW_IGNORE
        { $$ = $1; }
    | KW_IMMEDIATE
        { $$ = $1; }
    | KW_INCLUDE
        { $$ = $1; }
    | KW_INCLUDING
        { $$ = $1; }
    | KW_INCREMENT
        { $$ = $1; }
    | KW_INDENT
        { $$ = $1; }
    | KW_INDICATOR
        { $$ = $1; }
    | KW_INDICES
        { $$ = $1; }
    | KW_INFINITE
        { $$ = $1; }
    | KW_INNER
        { $$ = $1; }
    | KW_INSTANTIABLE
        { $$ = $1; }
    | KW_INSTEAD
        { $$ = $1; }
    | KW_INT
        { $$ = $1; }
    | KW_INTERFACE
        { $$ = $1; }
    | KW_INTERVAL
        { $$ = $1; }
    | KW_INVALIDATE
        { $$ = $1; }
    | KW_ISOLATION
        { $$ = $1; }
    | KW_ISOPEN
        { $$ = $1; }
    | KW_ITERATE
        { $$ = $1; }
    | KW_JAVA
        { $$ = $1; }
    | KW_JOIN
        { $$ = $1; }
    | KW_KEEP
        { $$ = $1; }
    | KW_LAG
        { $$ = $1; }
    | KW_LANGUAGE
        { $$ = $1; }
    | KW_LARGE
        { $$ = $1; }
    | KW_LAST
        { $$ = $1; }
    | KW_LAST_VALUE
        { $$ = $1; }
    | KW_LEAD
        { $$ = $1; }
    | KW_LEADING
        { $$ = $1; }
    | KW_LEFT
        { $$ = $1; }
    | KW_LENGTH
        { $$ = $1; }
    | KW_LEVEL
        { $$ = $1; }
    | KW_LIBRARY
        { $$ = $1; }
    | KW_LIKE2
        { $$ = $1; }
    | KW_LIKE4
        { $$ = $1; }
    | KW_LIKEC
        { $$ = $1; }
    | KW_LIMIT
        { $$ = $1; }
    | KW_LIMITED
        { $$ = $1; }
    | KW_LOCAL
        { $$ = $1; }
    | KW_LOCKED
        { $$ = $1; }
    | KW_LONG
        { $$ = $1; }
    | KW_LOOP
        { $$ = $1; }
    | KW_LOWER
        { $$ = $1; }
    | KW_MAIN
        { $$ = $1; }
    | KW_MAP
        { $$ = $1; }
    | KW_MATCH
        { $$ = $1; }
    | KW_MATCHED
        { $$ = $1; }
    | KW_MATCH_RECOGNIZE
        { $$ = $1; }
    | KW_MAX
        { $$ = $1; }
    | KW_MAXLEN
        { $$ = $1; }
    | KW_MAXVALUE
        { $$ = $1; }
    | KW_MEASURES
        { $$ = $1; }
    | KW_MEMBER
        { $$ = $1; }
    | KW_MERGE
        { $$ = $1; }
    | KW_MIN
        { $$ = $1; }
    | KW_MINUTE
        { $$ = $1; }
    | KW_MINVALUE
        { $$ = $1; }
    | KW_MOD
        { $$ = $1; }
    | KW_MODE
        { $$ = $1; }
    | KW_MODEL
        { $$ = $1; }
    | KW_MODIFY
        { $$ = $1; }
    | KW_MONTH
        { $$ = $1; }
    | KW_MULTISET
        { $$ = $1; }
    | KW_NAME
        { $$ = $1; }
    | KW_NAN
        { $$ = $1; }
    | KW_NATURAL
        { $$ = $1; }
    | KW_NAV
        { $$ = $1; }
    | KW_NESTED
        { $$ = $1; }
    | KW_NEW
        { $$ = $1; }
    | KW_NEXT
        { $$ = $1; }
    | KW_NO
        { $$ = $1; }
    | KW_NOENTITYESCAPING
        { $$ = $1; }
    | KW_NONEDITIONABLE
        { $$ = $1; }
    | KW_NOSCHEMACHECK
        { $$ = $1; }
    | KW_NOTFOUND
        { $$ = $1; }
    | KW_NULL
        { $$ = $1; }
    | KW_OBJECT
        { $$ = $1; }
    | KW_OFFSET
        { $$ = $1; }
    | KW_OID
        { $$ = $1; }
    | KW_OLD
        { $$ = $1; }
    | KW_ONE
        { $$ = $1; }
    | KW_ONLY
        { $$ = $1; }
    | KW_OPEN
        { $$ = $1; }
    | KW_OPTION
        { $$ = $1; }
    | KW_ORADATA
        { $$ = $1; }
    | KW_ORDINALITY
        { $$ = $1; }
    | KW_OTHERS
        { $$ = $1; }
    | KW_OUT
        { $$ = $1; }
    | KW_OUTER
        { $$ = $1; }
    | KW_OVER
        { $$ = $1; }
    | KW_OVERRIDING
        { $$ = $1; }
    | KW_PACKAGE
        { $$ = $1; }
    | KW_PARALLEL_ENABLE
        { $$ = $1; }
    | KW_PARAMETERS
        { $$ = $1; }
    | KW_PARENT
        { $$ = $1; }
    | KW_PARTITION
        { $$ = $1; }
    | KW_PASCAL
        { $$ = $1; }
    | KW_PASSING
        { $$ = $1; }
    | KW_PAST
        { $$ = $1; }
    | KW_PATH
        { $$ = $1; }
    | KW_PATTERN
        { $$ = $1; }
    | KW_PER
        { $$ = $1; }
    | KW_PERCENT
        { $$ = $1; }
    | KW_PERMUTE
        { $$ = $1; }
    | KW_PIPE
        { $$ = $1; }
    | KW_PIPELINED
        { $$ = $1; }
    | KW_PRAGMA
        { $$ = $1; }
    | KW_PRECEDES
        { $$ = $1; }
    | KW_PRECISION
        { $$ = $1; }
    | KW_PREDICTION
        { $$ = $1; }
    | KW_PREDICTION_BOUNDS
        { $$ = $1; }
    | KW_PREDICTION_COST
        { $$ = $1; }
    | KW_PREDICTION_DETAILS
        { $$ = $1; }
    | KW_PREDICTION_PROBABILITY
        { $$ = $1; }
    | KW_PREDICTION_SET
        { $$ = $1; }
    | KW_PRIOR
        { $$ = $1; }
    | KW_PROCEDURE
        { $$ = $1; }
    | KW_RAISE
        { $$ = $1; }
    | KW_RANGE
        { $$ = $1; }
    | KW_RAW
        { $$ = $1; }
    | KW_READ
        { $$ = $1; }
    | KW_RECORD
        { $$ = $1; }
    | KW_REF
        { $$ = $1; }
    | KW_REFERENCE
        { $$ = $1; }
    | KW_REFERENCES
        { $$ = $1; }
    | KW_REJECT
        { $$ = $1; }
    | KW_RELIES_ON
        { $$ = $1; }
    | KW_REPLACE
        { $$ = $1; }
    | KW_RESPECT
        { $$ = $1; }
    | KW_RESULT
        { $$ = $1; }
    | KW_RESULT_CACHE
        { $$ = $1; }
    | KW_RETURN
        { $$ = $1; }
    | KW_RETURNING
        { $$ = $1; }
    | KW_REVERSE
        { $$ = $1; }
    | KW_RIGHT
        { $$ = $1; }
    | KW_ROLLBACK
        { $$ = $1; }
    | KW_ROLLUP
        { $$ = $1; }
    | KW_ROW
        { $$ = $1; }
    | KW_ROWCOUNT
        { $$ = $1; }
    | KW_ROWS
        { $$ = $1; }
    | KW_ROWTYPE
        { $$ = $1; }
    | KW_RULES
        { $$ = $1; }
    | KW_SAMPLE
        { $$ = $1; }
    | KW_SAVE
        { $$ = $1; }
    | KW_SAVEPOINT
        { $$ = $1; }
    | KW_SCHEMA
        { $$ = $1; }
    | KW_SCHEMACHECK
        { $$ = $1; }
    | KW_SCN
        { $$ = $1; }
    | KW_SEARCH
        { $$ = $1; }
    | KW_SECOND
        { $$ = $1; }
    | KW_SEED
        { $$ = $1; }
    | KW_SEGMENT
        { $$ = $1; }
    | KW_SELF
        { $$ = $1; }
    | KW_SEQUENTIAL
        { $$ = $1; }
    | KW_SERIALIZABLE
        { $$ = $1; }
    | KW_SERIALLY_REUSABLE
        { $$ = $1; }
    | KW_SETS
        { $$ = $1; }
    | KW_SHARE
        { $$ = $1; }
    | KW_SHOW
        { $$ = $1; }
    | KW_SIBLINGS
        { $$ = $1; }
    | KW_SINGLE
        { $$ = $1; }
    | KW_SIZE
        { $$ = $1; }
    | KW_SKIP
        { $$ = $1; }
    | KW_SQL
        { $$ = $1; }
    | KW_SQL_NAME_RESOLVE
        { $$ = $1; }
    | KW_STANDARD
        { $$ = $1; }
    | KW_STATEMENT
        { $$ = $1; }
    | KW_STATIC
        { $$ = $1; }
    | KW_SUBMULTISET
        { $$ = $1; }
    | KW_SUBPARTITION
        { $$ = $1; }
    | KW_SUBSET
        { $$ = $1; }
    | KW_SUBTYPE
        { $$ = $1; }
    | KW_TABLE
        { $$ = $1; }
    | KW_THE
        { $$ = $1; }
    | KW_TIES
        { $$ = $1; }
    | KW_TIME
        { $$ = $1; }
    | KW_TIMESTAMP
        { $$ = $1; }
    | KW_TIMEZONE_ABBR
        { $$ = $1; }
    | KW_TIMEZONE_HOUR
        { $$ = $1; }
    | KW_TIMEZONE_MINUTE
        { $$ = $1; }
    | KW_TIMEZONE_REGION
        { $$ = $1; }
    | KW_TRAILING
        { $$ = $1; }
    | KW_TRANSACTION
        { $$ = $1; }
    | KW_TRANSLATE
        { $$ = $1; }
    | KW_TREAT
        { $$ = $1; }
    | KW_TRIM
        { $$ = $1; }
    | KW_TYPE
        { $$ = $1; }
    | KW_UNDER
        { $$ = $1; }
    | KW_UNLIMITED
        { $$ = $1; }
    | KW_UNPIVOT
        { $$ = $1; }
    | KW_UNTIL
        { $$ = $1; }
    | KW_UPDATED
        { $$ = $1; }
    | KW_UPPER
        { $$ = $1; }
    | KW_UPSERT
        { $$ = $1; }
    | KW_USE
        { $$ = $1; }
    | KW_VALUE
        { $$ = $1; }
    | KW_VARIABLE
        { $$ = $1; }
    | KW_VARRAY
        { $$ = $1; }
    | KW_VARYING
        { $$ = $1; }
    | KW_VERSION
        { $$ = $1; }
    | KW_VERSIONS
        { $$ = $1; }
    | KW_WAIT
        { $$ = $1; }
    | KW_WELLFORMED
        { $$ = $1; }
    | KW_WHILE
        { $$ = $1; }
    | KW_WORK
        { $$ = $1; }
    | KW_WRITE
        { $$ = $1; }
    | KW_XML
        { $$ = $1; }
    | KW_XMLAGG
        { $$ = $1; }
    | KW_XMLCAST
        { $$ = $1; }
    | KW_XMLCOLATTVAL
        { $$ = $1; }
    | KW_XMLCONCAT
        { $$ = $1; }
    | KW_XMLELEMENT
        { $$ = $1; }
    | KW_XMLEXISTS
        { $$ = $1; }
    | KW_XMLFOREST
        { $$ = $1; }
    | KW_XMLNAMESPACES
        { $$ = $1; }
    | KW_XMLPARSE
        { $$ = $1; }
    | KW_XMLPI
        { $$ = $1; }
    | KW_XMLQUERY
        { $$ = $1; }
    | KW_XMLROOT
        { $$ = $1; }
    | KW_XMLSERIALIZE
        { $$ = $1; }
    | KW_XMLTABLE
        { $$ = $1; }
    | KW_YEAR
        { $$ = $1; }
    | KW_YES
        { $$ = $1; }
    | KW_ZONE
        { $$ = $1; }
    ;

decl_identifier
    : IDENTIFIER
        { $$.text = $1.text; }
    | decl_keyword_name
        { $$.text = $1.text; }
    | error
        { yyForgiveIdentifier($$); }
    ;

decl_keyword_name
    : KW_A
        { $$ = $1; }
    | KW_ACCESSIBLE
        { $$ = $1; }
    | KW_AFTER
        { $$ = $1; }
    | KW_AGENT
        { $$ = $1; }
    | KW_AGGREGATE
        { $$ = $1; }
    | KW_ARRAY
        { $$ = $1; }
    | KW_ATTRIBUTE
        { $$ = $1; }
    | KW_AUTHID
        { $$ = $1; }
    | KW_AUTO
        { $$ = $1; }
    | KW_AUTOMATIC
        { $$ = $1; }
    | KW_AUTONOMUS_TRANSACTION
        { $$ = $1; }
    | KW_BATCH
        { $$ = $1; }
    | KW_BEFORE
        { $$ = $1; }
    | KW_BLOCK
        { $$ = $1; }
    | KW_BODY
        { $$ = $1; }
    | KW_BOTH
        { $$ = $1; }
    | KW_BREADTH
        { $$ = $1; }
    | KW_BULK
        { $$ = $1; }
    | KW_BULK_EXCEPTIONS
        { $$ = $1; }
    | KW_BULK_ROWCOUNT
        { $$ = $1; }
    | KW_BYTE
        { $$ = $1; }
    | KW_C
        { $$ = $1; }
    | KW_CALL
        { $$ = $1; }
    | KW_CALLING
        { $$ = $1; }
    | KW_CASCADE
        { $$ = $1; }
    | KW_CAST
        { $$ = $1; }
    | KW_CHAR
        { $$ = $1; }
    | KW_CHARACTER
        { $$ = $1; }
    | KW_CHARSET
        { $$ = $1; }
    | KW_CHARSETFORM
        { $$ = $1; }
    | KW_CHARSETID
        { $$ = $1; }
    | KW_CHAR_BASE
        { $$ = $1; }
    | KW_CHAR_CS
        { $$ = $1; }
    | KW_CHR
        { $$ = $1; }
    | KW_CLOB_BASE
        { $$ = $1; }
    | KW_CLOSE
        { $$ = $1; }
    | KW_CLUSTER_ID
        { $$ = $1; }
    | KW_CLUSTER_PROBABILITY
        { $$ = $1; }
    | KW_CLUSTER_SET
        { $$ = $1; }
    | KW_COLLECT
        { $$ = $1; }
    | KW_COMMENT
        { $$ = $1; }
    | KW_COMMIT
        { $$ = $1; }
    | KW_COMMITTED
        { $$ = $1; }
    | KW_COMPILED
        { $$ = $1; }
    | KW_COMPOUND
        { $$ = $1; }
    | KW_CONNECT_BY_ROOT
        { $$ = $1; }
    | KW_CONSTANT
        { $$ = $1; }
    | KW_CONSTRAINT
        { $$ = $1; }
    | KW_CONSTRUCTOR
        { $$ = $1; }
    | KW_CONTENT
        { $$ = $1; }
    | KW_CONTEXT
        { $$ = $1; }
    | KW_CONTINUE
        { $$ = $1; }
    | KW_CONVERT
        { $$ = $1; }
    | KW_CORRUPT_XID
        { $$ = $1; }
    | KW_CORRUPT_XID_ALL
        { $$ = $1; }
    | KW_COST
        { $$ = $1; }
    | KW_COUNT
        { $$ = $1; }
    | KW_CROSS
        { $$ = $1; }
    | KW_CROSSEDITION
        { $$ = $1; }
    | KW_CUBE
        { $$ = $1; }
    | KW_CURRENT
        { $$ = $1; }
    | KW_CURRENT_USER
        { $$ = $1; }
    | KW_CUSTOMDATUM
        { $$ = $1; }
    | KW_CYCLE
        { $$ = $1; }
    | KW_DANGLING
        { $$ = $1; }
    | KW_DATA
        { $$ = $1; }
    | KW_DATABASE
        { $$ = $1; }
    | KW_DATE
        { $$ = $1; }
    | KW_DATE_BASE
        { $$ = $1; }
    | KW_DAY
        { $$ = $1; }
    | KW_DECREMENT
        { $$ = $1; }
    | KW_DEFINE
        { $$ = $1; }
    | KW_DEFINER
        { $$ = $1; }
    | KW_DELETE
        { $$ = $1; }
    | KW_DENSE_RANK
        { $$ = $1; }
    | KW_DEPTH
        { $$ = $1; }
    | KW_DEREF
        { $$ = $1; }
    | KW_DETERMINISTIC
        { $$ = $1; }
    | KW_DIMENSION
        { $$ = $1; }
    | KW_DISABLE
        { $$ = $1; }
    | KW_DO
        { $$ = $1; }
    | KW_DOCUMENT
        { $$ = $1; }
    | KW_DOUBLE
        { $$ = $1; }
    | KW_DURATION
        { $$ = $1; }
    | KW_EACH
        { $$ = $1; }
    | KW_EDITIONABLE
        { $$ = $1; }
    | KW_ELEMENT
        { $$ = $1; }
    | KW_ELSIF
        { $$ = $1; }
    | KW_EMPTY
        { $$ = $1; }
    | KW_ENABLE
        { $$ = $1; }
    | KW_ENCODING
        { $$ = $1; }
    | KW_ENTITYESCAPING
        { $$ = $1; }
    | KW_ERRORS
        { $$ = $1; }
    | KW_ERROR_CODE
        { $$ = $1; }
    | KW_ERROR_INDEX
        { $$ = $1; }
    | KW_ESCAPE
        { $$ = $1; }
    | KW_EVALNAME
        { $$ = $1; }
    | KW_EXCEPT
        { $$ = $1; }
    | KW_EXCEPTIONS
        { $$ = $1; }
    | KW_EXCLUDE
        { $$ = $1; }
    | KW_EXECUTE
        { $$ = $1; }
    | KW_EXISTS
        { $$ = $1; }
    | KW_EXIT
        { $$ = $1; }
    | KW_EXTEND
        { $$ = $1; }
    | KW_EXTERNAL
        { $$ = $1; }
    | KW_EXTRACT
        { $$ = $1; }
    | KW_FEATURE_ID
        { $$ = $1; }
    | KW_FEATURE_SET
        { $$ = $1; }
    | KW_FEATURE_VALUE
        { $$ = $1; }
    | KW_FINAL
        { $$ = $1; }
    | KW_FIRST
        { $$ = $1; }
    | KW_FIRST_VALUE
        { $$ = $1; }
    | KW_FIXED
        { $$ = $1; }
    | KW_FLOAT
        { $$ = $1; }
    | KW_FOLLOWS
        { $$ = $1; }
    | KW_FORALL
        { $$ = $1; }
    | KW_FORCE
        { $$ = $1; }
    | KW_FORWARD
        { $$ = $1; }
    | KW_FOUND
        { $$ = $1; }
    | KW_FULL
        { $$ = $1; }
    | KW_FUNCTION
        { $$ = $1; }
    | KW_GENERAL
        { $$ = $1; }
    | KW_GROUPING
        { $$ = $1; }
    | KW_HASH
        { $$ = $1; }
    | KW_HEAP
        { $$ = $1; }
    | KW_HIDDEN
        { $$ = $1; }
    | KW_HIDE
        { $$ = $1; }
    | KW_HOUR
        { $$ = $1; }
    | KW_IGNORE
        { $$ = $1; }
    | KW_IMMEDIATE
        { $$ = $1; }
    | KW_INCLUDE
        { $$ = $1; }
    | KW_INCLUDING
        { $$ = $1; }
    | KW_INCREMENT
        { $$ = $1; }
    | KW_INDENT
        { $$ = $1; }
    | KW_INDICATOR
        { $$ = $1; }
    | KW_INDICES
        { $$ = $1; }
    | KW_INFINITE
        { $$ = $1; }
    | KW_INNER
        { $$ = $1; }
    | KW_INSTANTIABLE
        { $$ = $1; }
    | KW_INSTEAD
        { $$ = $1; }
    | KW_INT
        { $$ = $1; }
    | KW_INTERFACE
        { $$ = $1; }
    | KW_INTERVAL
        { $$ = $1; }
    | KW_INVALIDATE
        { $$ = $1; }
    | KW_ISOLATION
        { $$ = $1; }
    | KW_ISOPEN
        { $$ = $1; }
    | KW_ITERATE
        { $$ = $1; }
    | KW_JAVA
        { $$ = $1; }
    | KW_JOIN
        { $$ = $1; }
    | KW_KEEP
        { $$ = $1; }
    | KW_LAG
        { $$ = $1; }
    | KW_LANGUAGE
        { $$ = $1; }
    | KW_LARGE
        { $$ = $1; }
    | KW_LAST
        { $$ = $1; }
    | KW_LAST_VALUE
        { $$ = $1; }
    | KW_LEAD
        { $$ = $1; }
    | KW_LEADING
        { $$ = $1; }
    | KW_LEFT
        { $$ = $1; }
    | KW_LENGTH
        { $$ = $1; }
    | KW_LEVEL
        { $$ = $1; }
    | KW_LIBRARY
        { $$ = $1; }
    | KW_LIKE2
        { $$ = $1; }
    | KW_LIKE4
        { $$ = $1; }
    | KW_LIKEC
        { $$ = $1; }
    | KW_LIMIT
        { $$ = $1; }
    | KW_LIMITED
        { $$ = $1; }
    | KW_LOCAL
        { $$ = $1; }
    | KW_LOCKED
        { $$ = $1; }
    | KW_LONG
        { $$ = $1; }
    | KW_LOOP
        { $$ = $1; }
    | KW_LOWER
        { $$ = $1; }
    | KW_MAIN
        { $$ = $1; }
    | KW_MAP
        { $$ = $1; }
    | KW_MATCH
        { $$ = $1; }
    | KW_MATCHED
        { $$ = $1; }
    | KW_MATCH_RECOGNIZE
        { $$ = $1; }
    | KW_MAX
        { $$ = $1; }
    | KW_MAXLEN
        { $$ = $1; }
    | KW_MAXVALUE
        { $$ = $1; }
    | KW_MEASURES
        { $$ = $1; }
    | KW_MEMBER
        { $$ = $1; }
    | KW_MERGE
        { $$ = $1; }
    | KW_MIN
        { $$ = $1; }
    | KW_MINUTE
        { $$ = $1; }
    | KW_MINVALUE
        { $$ = $1; }
    | KW_MOD
        { $$ = $1; }
    | KW_MODEL
        { $$ = $1; }
    | KW_MODIFY
        { $$ = $1; }
    | KW_MONTH
        { $$ = $1; }
    | KW_MULTISET
        { $$ = $1; }
    | KW_NAME
        { $$ = $1; }
    | KW_NAN
        { $$ = $1; }
    | KW_NATURAL
        { $$ = $1; }
    | KW_NAV
        { $$ = $1; }
    | KW_NESTED
        { $$ = $1; }
    | KW_NEW
        { $$ = $1; }
    | KW_NEXT
        { $$ = $1; }
    | KW_NO
        { $$ = $1; }
    | KW_NOCOPY
        { $$ = $1; }
    | KW_NOENTITYESCAPING
        { $$ = $1; }
    | KW_NONEDITIONABLE
        { $$ = $1; }
    | KW_NOSCHEMACHECK
        { $$ = $1; }
    | KW_NOTFOUND
        { $$ = $1; }
    | KW_OBJECT
        { $$ = $1; }
    | KW_OFFSET
        { $$ = $1; }
    | KW_OID
        { $$ = $1; }
    | KW_OLD
        { $$ = $1; }
    | KW_ONE
        { $$ = $1; }
    | KW_ONLY
        { $$ = $1; }
    | KW_OPEN
        { $$ = $1; }
    | KW_ORADATA
        { $$ = $1; }
    | KW_ORDINALITY
        { $$ = $1; }
    | KW_OTHERS
        { $$ = $1; }
    | KW_OUT
        { $$ = $1; }
    | KW_OUTER
        { $$ = $1; }
    | KW_OVER
        { $$ = $1; }
    | KW_OVERRIDING
        { $$ = $1; }
    | KW_PACKAGE
        { $$ = $1; }
    | KW_PARALLEL_ENABLE
        { $$ = $1; }
    | KW_PARAMETERS
        { $$ = $1; }
    | KW_PARENT
        { $$ = $1; }
    | KW_PARTITION
        { $$ = $1; }
    | KW_PASCAL
        { $$ = $1; }
    | KW_PASSING
        { $$ = $1; }
    | KW_PAST
        { $$ = $1; }
    | KW_PATH
        { $$ = $1; }
    | KW_PATTERN
        { $$ = $1; }
    | KW_PER
        { $$ = $1; }
    | KW_PERCENT
        { $$ = $1; }
    | KW_PERMUTE
        { $$ = $1; }
    | KW_PIPE
        { $$ = $1; }
    | KW_PIPELINED
        { $$ = $1; }
    | KW_PRECEDES
        { $$ = $1; }
    | KW_PRECISION
        { $$ = $1; }
    | KW_PREDICTION
        { $$ = $1; }
    | KW_PREDICTION_BOUNDS
        { $$ = $1; }
    | KW_PREDICTION_COST
        { $$ = $1; }
    | KW_PREDICTION_DETAILS
        { $$ = $1; }
    | KW_PREDICTION_PROBABILITY
        { $$ = $1; }
    | KW_PREDICTION_SET
        { $$ = $1; }
    | KW_PRIOR
        { $$ = $1; }
    | KW_PROCEDURE
        { $$ = $1; }
    | KW_RAISE
        { $$ = $1; }
    | KW_RANGE
        { $$ = $1; }
    | KW_RAW
        { $$ = $1; }
    | KW_READ
        { $$ = $1; }
    | KW_RECORD
        { $$ = $1; }
    | KW_REF
        { $$ = $1; }
    | KW_REFERENCE
        { $$ = $1; }
    | KW_REFERENCES
        { $$ = $1; }
    | KW_REJECT
        { $$ = $1; }
    | KW_RELIES_ON
        { $$ = $1; }
    | KW_REPLACE
        { $$ = $1; }
    | KW_RESPECT
        { $$ = $1; }
    | KW_RESULT
        { $$ = $1; }
    | KW_RESULT_CACHE
        { $$ = $1; }
    | KW_RETURN
        { $$ = $1; }
    | KW_RETURNING
        { $$ = $1; }
    | KW_REVERSE
        { $$ = $1; }
    | KW_RIGHT
        { $$ = $1; }
    | KW_ROLLBACK
        { $$ = $1; }
    | KW_ROLLUP
        { $$ = $1; }
    | KW_ROW
        { $$ = $1; }
    | KW_ROWCOUNT
        { $$ = $1; }
    | KW_ROWS
        { $$ = $1; }
    | KW_ROWTYPE
        { $$ = $1; }
    | KW_RULES
        { $$ = $1; }
    | KW_SAMPLE
        { $$ = $1; }
    | KW_SAVE
        { $$ = $1; }
    | KW_SAVEPOINT
        { $$ = $1; }
    | KW_SCHEMA
        { $$ = $1; }
    | KW_SCHEMACHECK
        { $$ = $1; }
    | KW_SCN
        { $$ = $1; }
    | KW_SEARCH
        { $$ = $1; }
    | KW_SECOND
        { $$ = $1; }
    | KW_SEED
        { $$ = $1; }
    | KW_SEGMENT
        { $$ = $1; }
    | KW_SELF
        { $$ = $1; }
    | KW_SEQUENTIAL
        { $$ = $1; }
    | KW_SERIALIZABLE
        { $$ = $1; }
    | KW_SERIALLY_REUSABLE
        { $$ = $1; }
    | KW_SET
        { $$ = $1; }
    | KW_SETS
        { $$ = $1; }
    | KW_SHOW
        { $$ = $1; }
    | KW_SIBLINGS
        { $$ = $1; }
    | KW_SINGLE
        { $$ = $1; }
    | KW_SKIP
        { $$ = $1; }
    | KW_SOME
        { $$ = $1; }
    | KW_SQLDATA
        { $$ = $1; }
    | KW_SQL_NAME_RESOLVE
        { $$ = $1; }
    | KW_STANDARD
        { $$ = $1; }
    | KW_STATEMENT
        { $$ = $1; }
    | KW_STATIC
        { $$ = $1; }
    | KW_SUBMULTISET
        { $$ = $1; }
    | KW_SUBPARTITION
        { $$ = $1; }
    | KW_SUBSET
        { $$ = $1; }
    | KW_SUBTYPE
        { $$ = $1; }
    | KW_THE
        { $$ = $1; }
    | KW_TIES
        { $$ = $1; }
    | KW_TIME
        { $$ = $1; }
    | KW_TIMESTAMP
        { $$ = $1; }
    | KW_TIMEZONE_ABBR
        { $$ = $1; }
    | KW_TIMEZONE_HOUR
        { $$ = $1; }
    | KW_TIMEZONE_MINUTE
        { $$ = $1; }
    | KW_TIMEZONE_REGION
        { $$ = $1; }
    | KW_TRAILING
        { $$ = $1; }
    | KW_TRANSACTION
        { $$ = $1; }
    | KW_TRANSLATE
        { $$ = $1; }
    | KW_TREAT
        { $$ = $1; }
    | KW_TRIM
        { $$ = $1; }
    | KW_UNDER
        { $$ = $1; }
    | KW_UNLIMITED
        { $$ = $1; }
    | KW_UNPIVOT
        { $$ = $1; }
    | KW_UNTIL
        { $$ = $1; }
    | KW_UPDATED
        { $$ = $1; }
    | KW_UPPER
        { $$ = $1; }
    | KW_UPSERT
        { $$ = $1; }
    | KW_USE
        { $$ = $1; }
    | KW_USING
        { $$ = $1; }
    | KW_VALUE
        { $$ = $1; }
    | KW_VARIABLE
        { $$ = $1; }
    | KW_VARRAY
        { $$ = $1; }
    | KW_VARYING
        { $$ = $1; }
    | KW_VERSION
        { $$ = $1; }
    | KW_VERSIONS
        { $$ = $1; }
    | KW_WAIT
        { $$ = $1; }
    | KW_WELLFORMED
        { $$ = $1; }
    | KW_WHILE
        { $$ = $1; }
    | KW_WORK
        { $$ = $1; }
    | KW_WRITE
        { $$ = $1; }
    | KW_XML
        { $$ = $1; }
    | KW_XMLAGG
        { $$ = $1; }
    | KW_XMLCAST
        { $$ = $1; }
    | KW_XMLCOLATTVAL
        { $$ = $1; }
    | KW_XMLCONCAT
        { $$ = $1; }
    | KW_XMLELEMENT
        { $$ = $1; }
    | KW_XMLEXISTS
        { $$ = $1; }
    | KW_XMLFOREST
        { $$ = $1; }
    | KW_XMLNAMESPACES
        { $$ = $1; }
    | KW_XMLPARSE
        { $$ = $1; }
    | KW_XMLPI
        { $$ = $1; }
    | KW_XMLQUERY
        { $$ = $1; }
    | KW_XMLROOT
        { $$ = $1; }
    | KW_XMLSERIALIZE
        { $$ = $1; }
    | KW_XMLTABLE
        { $$ = $1; }
    | KW_YEAR
        { $$ = $1; }
    | KW_YES
        { $$ = $1; }
    | KW_ZONE
        { $$ = $1; }
    ;

set_keyword_name
    : KW_SET
        { $$ = $1; }
    ;

column_alias_identifier
    : IDENTIFIER
        { $$.text = $1.text; }
    | column_alias_keyword
        { $$.text = $1.text; }
    ;

column_alias_keyword
    : KW_A
        { $$ = $1; }
    | KW_ACCESSIBLE
        { $$ = $1; }
    | KW_AFTER
        { $$ = $1; }
    | KW_AGENT
        { $$ = $1; }
    | KW_AGGREGATE
        { $$ = $1; }
    | KW_ARRAY
        { $$ = $1; }
    | KW_AT
        { $$ = $1; }
    | KW_ATTRIBUTE
        { $$ = $1; }
    | KW_AUTHID
        { $$ = $1; }
    | KW_AUTO
        { $$ = $1; }
    | KW_AUTOMATIC
        { $$ = $1; }
    | KW_AUTONOMUS_TRANSACTION
        { $$ = $1; }
    | KW_BATCH
        { $$ = $1; }
    | KW_BEFORE
        { $$ = $1; }
    | KW_BLOCK
        { $$ = $1; }
    | KW_BODY
        { $$ = $1; }
    | KW_BOTH
        { $$ = $1; }
    | KW_BREADTH
        { $$ = $1; }
    | KW_BULK
        { $$ = $1; }
    | KW_BULK_EXCEPTIONS
        { $$ = $1; }
    | KW_BULK_ROWCOUNT
        { $$ = $1; }
    | KW_BYTE
        { $$ = $1; }
    | KW_C
        { $$ = $1; }
    | KW_CALL
        { $$ = $1; }
    | KW_CALLING
        { $$ = $1; }
    | KW_CASCADE
        { $$ = $1; }
    | KW_CASE
        { $$ = $1; }
    | KW_CAST
        { $$ = $1; }
    | KW_CHAR
        { $$ = $1; }
    | KW_CHARACTER
        { $$ = $1; }
    | KW_CHARSET
        { $$ = $1; }
    | KW_CHARSETFORM
        { $$ = $1; }
    | KW_CHARSETID
        { $$ = $1; }
    | KW_CHAR_BASE
        { $$ = $1; }
    | KW_CHAR_CS
        { $$ = $1; }
    | KW_CHR
        { $$ = $1; }
    | KW_CLOB_BASE
        { $$ = $1; }
    | KW_CLOSE
        { $$ = $1; }
    | KW_CLUSTER_ID
        { $$ = $1; }
    | KW_CLUSTER_PROBABILITY
        { $$ = $1; }
    | KW_CLUSTER_SET
        { $$ = $1; }
    | KW_COLLECT
        { $$ = $1; }
    | KW_COMMENT
        { $$ = $1; }
    | KW_COMMIT
        { $$ = $1; }
    | KW_COMMITTED
        { $$ = $1; }
    | KW_COMPILED
        { $$ = $1; }
    | KW_COMPOUND
        { $$ = $1; }
    | KW_CONNECT_BY_ROOT
        { $$ = $1; }
    | KW_CONSTANT
        { $$ = $1; }
    | KW_CONSTRAINT
        { $$ = $1; }
    | KW_CONSTRUCTOR
        { $$ = $1; }
    | KW_CONTENT
        { $$ = $1; }
    | KW_CONTEXT
        { $$ = $1; }
    | KW_CONTINUE
        { $$ = $1; }
    | KW_CONVERT
        { $$ = $1; }
    | KW_CORRUPT_XID
        { $$ = $1; }
    | KW_CORRUPT_XID_ALL
        { $$ = $1; }
    | KW_COST
        { $$ = $1; }
    | KW_COUNT
        { $$ = $1; }
    | KW_CROSSEDITION
        { $$ = $1; }
    | KW_CUBE
        { $$ = $1; }
    | KW_CURRENT_USER
        { $$ = $1; }
    | KW_CURSOR
        { $$ = $1; }
    | KW_CUSTOMDATUM
        { $$ = $1; }
    | KW_CYCLE
        { $$ = $1; }
    | KW_DANGLING
        { $$ = $1; }
    | KW_DATA
        { $$ = $1; }
    | KW_DATABASE
        { $$ = $1; }
    | KW_DATE
        { $$ = $1; }
    | KW_DATE_BASE
        { $$ = $1; }
    | KW_DAY
        { $$ = $1; }
    | KW_DECREMENT
        { $$ = $1; }
    | KW_DEFINE
        { $$ = $1; }
    | KW_DEFINER
        { $$ = $1; }
    | KW_DELETE
        { $$ = $1; }
    | KW_DENSE_RANK
        { $$ = $1; }
    | KW_DEPTH
        { $$ = $1; }
    | KW_DETERMINISTIC
        { $$ = $1; }
    | KW_DIMENSION
        { $$ = $1; }
    | KW_DISABLE
        { $$ = $1; }
    | KW_DO
        { $$ = $1; }
    | KW_DOCUMENT
        { $$ = $1; }
    | KW_DOUBLE
        { $$ = $1; }
    | KW_DURATION
        { $$ = $1; }
    | KW_EACH
        { $$ = $1; }
    | KW_EDITIONABLE
        { $$ = $1; }
    | KW_ELEMENT
        { $$ = $1; }
    | KW_EMPTY
        { $$ = $1; }
    | KW_ENABLE
        { $$ = $1; }
    | KW_ENCODING
        { $$ = $1; }
    | KW_END
        { $$ = $1; }
    | KW_ENTITYESCAPING
        { $$ = $1; }
    | KW_ERRORS
        { $$ = $1; }
    | KW_ERROR_CODE
        { $$ = $1; }
    | KW_ERROR_INDEX
        { $$ = $1; }
    | KW_ESCAPE
        { $$ = $1; }
    | KW_EVALNAME
        { $$ = $1; }
    | KW_EXCEPT
        { $$ = $1; }
    | KW_EXCEPTION
        { $$ = $1; }
    | KW_EXCEPTIONS
        { $$ = $1; }
    | KW_EXCLUDE
        { $$ = $1; }
    | KW_EXECUTE
        { $$ = $1; }
    | KW_EXISTS
        { $$ = $1; }
    | KW_EXIT
        { $$ = $1; }
    | KW_EXTEND
        { $$ = $1; }
    | KW_EXTERNAL
        { $$ = $1; }
    | KW_EXTRACT
        { $$ = $1; }
    | KW_FEATURE_ID
        { $$ = $1; }
    | KW_FEATURE_SET
        { $$ = $1; }
    | KW_FEATURE_VALUE
        { $$ = $1; }
    | KW_FIRST
        { $$ = $1; }
    | KW_FIRST_VALUE
        { $$ = $1; }
    | KW_FIXED
        { $$ = $1; }
    | KW_FLOAT
        { $$ = $1; }
    | KW_FOLLOWS
        { $$ = $1; }
    | KW_FORALL
        { $$ = $1; }
    | KW_FORCE
        { $$ = $1; }
    | KW_FORWARD
        { $$ = $1; }
    | KW_FOUND
        { $$ = $1; }
    | KW_FULL
        { $$ = $1; }
    | KW_FUNCTION
        { $$ = $1; }
    | KW_GENERAL
        { $$ = $1; }
    | KW_GROUPING
        { $$ = $1; }
    | KW_HASH
        { $$ = $1; }
    | KW_HEAP
        { $$ = $1; }
    | KW_HIDDEN
        { $$ = $1; }
    | KW_HIDE
        { $$ = $1; }
    | KW_HOUR
        { $$ = $1; }
    | KW_IGNORE
        { $$ = $1; }
    | KW_IMMEDIATE
        { $$ = $1; }
    | KW_INCLUDE
        { $$ = $1; }
    | KW_INCLUDING
        { $$ = $1; }
    | KW_INCREMENT
        { $$ = $1; }
    | KW_INDENT
        { $$ = $1; }
    | KW_INDICATOR
        { $$ = $1; }
    | KW_INDICES
        { $$ = $1; }
    | KW_INFINITE
        { $$ = $1; }
    | KW_INNER
        { $$ = $1; }
    | KW_INSTANTIABLE
        { $$ = $1; }
    | KW_INSTEAD
        { $$ = $1; }
    | KW_INT
        { $$ = $1; }
    | KW_INTERFACE
        { $$ = $1; }
    | KW_INTERVAL
        { $$ = $1; }
    | KW_INVALIDATE
        { $$ = $1; }
    | KW_ISOLATION
        { $$ = $1; }
    | KW_ISOPEN
        { $$ = $1; }
    | KW_ITERATE
        { $$ = $1; }
    | KW_JAVA
        { $$ = $1; }
    | KW_KEEP
        { $$ = $1; }
    | KW_LAG
        { $$ = $1; }
    | KW_LANGUAGE
        { $$ = $1; }
    | KW_LARGE
        { $$ = $1; }
    | KW_LAST
        { $$ = $1; }
    | KW_LAST_VALUE
        { $$ = $1; }
    | KW_LEAD
        { $$ = $1; }
    | KW_LEADING
        { $$ = $1; }
    | KW_LENGTH
        { $$ = $1; }
    | KW_LEVEL
        { $$ = $1; }
    | KW_LIBRARY
        { $$ = $1; }
    | KW_LIKE2
        { $$ = $1; }
    | KW_LIKE4
        { $$ = $1; }
    | KW_LIKEC
        { $$ = $1; }
    | KW_LIMIT
        { $$ = $1; }
    | KW_LIMITED
        { $$ = $1; }
    | KW_LOCAL
        { $$ = $1; }
    | KW_LOCKED
        { $$ = $1; }
    | KW_LONG
        { $$ = $1; }
    | KW_LOOP
        { $$ = $1; }
    | KW_LOWER
        { $$ = $1; }
    | KW_MAIN
        { $$ = $1; }
    | KW_MAP
        { $$ = $1; }
    | KW_MATCH
        { $$ = $1; }
    | KW_MATCHED
        { $$ = $1; }
    | KW_MATCH_RECOGNIZE
        { $$ = $1; }
    | KW_MAX
        { $$ = $1; }
    | KW_MAXLEN
        { $$ = $1; }
    | KW_MAXVALUE
        { $$ = $1; }
    | KW_MEASURES
        { $$ = $1; }
    | KW_MEMBER
        { $$ = $1; }
    | KW_MERGE
        { $$ = $1; }
    | KW_MIN
        { $$ = $1; }
    | KW_MINUTE
        { $$ = $1; }
    | KW_MINVALUE
        { $$ = $1; }
    | KW_MOD
        { $$ = $1; }
    | KW_MODE
        { $$ = $1; }
    | KW_MODEL
        { $$ = $1; }
    | KW_MODIFY
        { $$ = $1; }
    | KW_MONTH
        { $$ = $1; }
    | KW_MULTISET
        { $$ = $1; }
    | KW_NAME
        { $$ = $1; }
    | KW_NAN
        { $$ = $1; }
    | KW_NAV
        { $$ = $1; }
    | KW_NESTED
        { $$ = $1; }
    | KW_NEW
        { $$ = $1; }
    | KW_NEXT
        { $$ = $1; }
    | KW_NO
        { $$ = $1; }
    | KW_NOENTITYESCAPING
        { $$ = $1; }
    | KW_NONEDITIONABLE
        { $$ = $1; }
    | KW_NOSCHEMACHECK
        { $$ = $1; }
    | KW_NOTFOUND
        { $$ = $1; }
    | KW_NULL
        { $$ = $1; }
    | KW_OBJECT
        { $$ = $1; }
    | KW_OFFSET
        { $$ = $1; }
    | KW_OID
        { $$ = $1; }
    | KW_OLD
        { $$ = $1; }
    | KW_ONE
        { $$ = $1; }
    | KW_ONLY
        { $$ = $1; }
    | KW_OPEN
        { $$ = $1; }
    | KW_OPTION
        { $$ = $1; }
    | KW_ORDINALITY
        { $$ = $1; }
    | KW_OTHERS
        { $$ = $1; }
    | KW_OUT
        { $$ = $1; }
    | KW_OUTER
        { $$ = $1; }
    | KW_OVER
        { $$ = $1; }
    | KW_OVERRIDING
        { $$ = $1; }
    | KW_PACKAGE
        { $$ = $1; }
    | KW_PARALLEL_ENABLE
        { $$ = $1; }
    | KW_PARAMETERS
        { $$ = $1; }
    | KW_PARENT
        { $$ = $1; }
    | KW_PARTITION
        { $$ = $1; }
    | KW_PASCAL
        { $$ = $1; }
    | KW_PASSING
        { $$ = $1; }
    | KW_PAST
        { $$ = $1; }
    | KW_PATH
        { $$ = $1; }
    | KW_PATTERN
        { $$ = $1; }
    | KW_PER
        { $$ = $1; }
    | KW_PERCENT
        { $$ = $1; }
    | KW_PERMUTE
        { $$ = $1; }
    | KW_PIPE
        { $$ = $1; }
    | KW_PIPELINED
        { $$ = $1; }
    | KW_PRAGMA
        { $$ = $1; }
    | KW_PRECEDES
        { $$ = $1; }
    | KW_PRECISION
        { $$ = $1; }
    | KW_PREDICTION
        { $$ = $1; }
    | KW_PREDICTION_BOUNDS
        { $$ = $1; }
    | KW_PREDICTION_COST
        { $$ = $1; }
    | KW_PREDICTION_DETAILS
        { $$ = $1; }
    | KW_PREDICTION_PROBABILITY
        { $$ = $1; }
    | KW_PREDICTION_SET
        { $$ = $1; }
    | KW_PRIOR
        { $$ = $1; }
    | KW_PROCEDURE
        { $$ = $1; }
    | KW_RAISE
        { $$ = $1; }
    | KW_RANGE
        { $$ = $1; }
    | KW_RAW
        { $$ = $1; }
    | KW_READ
        { $$ = $1; }
    | KW_RECORD
        { $$ = $1; }
    | KW_REF
        { $$ = $1; }
    | KW_REFERENCE
        { $$ = $1; }
    | KW_REFERENCES
        { $$ = $1; }
    | KW_REJECT
        { $$ = $1; }
    | KW_RELIES_ON
        { $$ = $1; }
    | KW_REPLACE
        { $$ = $1; }
    | KW_RESPECT
        { $$ = $1; }
    | KW_RESULT
        { $$ = $1; }
    | KW_RESULT_CACHE
        { $$ = $1; }
    | KW_RETURN
        { $$ = $1; }
    | KW_REVERSE
        { $$ = $1; }
    | KW_RIGHT
        { $$ = $1; }
    | KW_ROLLBACK
        { $$ = $1; }
    | KW_ROLLUP
        { $$ = $1; }
    | KW_ROW
        { $$ = $1; }
    | KW_ROWCOUNT
        { $$ = $1; }
    | KW_ROWS
        { $$ = $1; }
    | KW_ROWTYPE
        { $$ = $1; }
    | KW_RULES
        { $$ = $1; }
    | KW_SAMPLE
        { $$ = $1; }
    | KW_SAVE
        { $$ = $1; }
    | KW_SAVEPOINT
        { $$ = $1; }
    | KW_SCHEMA
        { $$ = $1; }
    | KW_SCHEMACHECK
        { $$ = $1; }
    | KW_SCN
        { $$ = $1; }
    | KW_SEARCH
        { $$ = $1; }
    | KW_SECOND
        { $$ = $1; }
    | KW_SEED
        { $$ = $1; }
    | KW_SEGMENT
        { $$ = $1; }
    | KW_SELF
        { $$ = $1; }
    | KW_SEQUENTIAL
        { $$ = $1; }
    | KW_SERIALIZABLE
        { $$ = $1; }
    | KW_SETS
        { $$ = $1; }
    | KW_SHARE
        { $$ = $1; }
    | KW_SHOW
        { $$ = $1; }
    | KW_SIBLINGS
        { $$ = $1; }
    | KW_SINGLE
        { $$ = $1; }
    | KW_SIZE
        { $$ = $1; }
    | KW_SKIP
        { $$ = $1; }
    | KW_SQL
        { $$ = $1; }
    | KW_SQL_NAME_RESOLVE
        { $$ = $1; }
    | KW_STANDARD
        { $$ = $1; }
    | KW_STATEMENT
        { $$ = $1; }
    | KW_STATIC
        { $$ = $1; }
    | KW_SUBMULTISET
        { $$ = $1; }
    | KW_SUBPARTITION
        { $$ = $1; }
    | KW_SUBSET
        { $$ = $1; }
    | KW_SUBTYPE
        { $$ = $1; }
    | KW_TABLE
        { $$ = $1; }
    | KW_THE
        { $$ = $1; }
    | KW_TIES
        { $$ = $1; }
    | KW_TIME
        { $$ = $1; }
    | KW_TIMESTAMP
        { $$ = $1; }
    | KW_TIMEZONE_ABBR
        { $$ = $1; }
    | KW_TIMEZONE_HOUR
        { $$ = $1; }
    | KW_TIMEZONE_MINUTE
        { $$ = $1; }
    | KW_TIMEZONE_REGION
        { $$ = $1; }
    | KW_TRAILING
        { $$ = $1; }
    | KW_TRANSACTION
        { $$ = $1; }
    | KW_TRANSLATE
        { $$ = $1; }
    | KW_TREAT
        { $$ = $1; }
    | KW_TRIM
        { $$ = $1; }
    | KW_TYPE
        { $$ = $1; }
    | KW_UNDER
        { $$ = $1; }
    | KW_UNLIMITED
        { $$ = $1; }
    | KW_UNTIL
        { $$ = $1; }
    | KW_UPDATED
        { $$ = $1; }
    | KW_UPPER
        { $$ = $1; }
    | KW_UPSERT
        { $$ = $1; }
    | KW_USE
        { $$ = $1; }
    | KW_VALUE
        { $$ = $1; }
    | KW_VARIABLE
        { $$ = $1; }
    | KW_VARRAY
        { $$ = $1; }
    | KW_VARYING
        { $$ = $1; }
    | KW_VERSION
        { $$ = $1; }
    | KW_VERSIONS
        { $$ = $1; }
    | KW_WAIT
        { $$ = $1; }
    | KW_WELLFORMED
        { $$ = $1; }
    | KW_WHILE
        { $$ = $1; }
    | KW_WORK
        { $$ = $1; }
    | KW_WRITE
        { $$ = $1; }
    | KW_XML
        { $$ = $1; }
    | KW_XMLAGG
        { $$ = $1; }
    | KW_XMLCAST
        { $$ = $1; }
    | KW_XMLCOLATTVAL
        { $$ = $1; }
    | KW_XMLCONCAT
        { $$ = $1; }
    | KW_XMLELEMENT
        { $$ = $1; }
    | KW_XMLEXISTS
        { $$ = $1; }
    | KW_XMLFOREST
        { $$ = $1; }
    | KW_XMLNAMESPACES
        { $$ = $1; }
    | KW_XMLPARSE
        { $$ = $1; }
    | KW_XMLPI
        { $$ = $1; }
    | KW_XMLQUERY
        { $$ = $1; }
    | KW_XMLROOT
        { $$ = $1; }
    | KW_XMLSERIALIZE
        { $$ = $1; }
    | KW_XMLTABLE
        { $$ = $1; }
    | KW_YEAR
        { $$ = $1; }
    | KW_YES
        { $$ = $1; }
    | KW_ZONE
        { $$ = $1; }
    ;

table_alias_identifier
    : IDENTIFIER
        { $$.text = $1.text; }
    | table_alias_keyword
        { $$.text = $1.text; }
    ;

table_alias_keyword
    : KW_A
        { $$ = $1; }
    | KW_ACCESSIBLE
        { $$ = $1; }
    | KW_AFTER
        { $$ = $1; }
    | KW_AGENT
        { $$ = $1; }
    | KW_AGGREGATE
        { $$ = $1; }
    | KW_ARRAY
        { $$ = $1; }
    | KW_AT
        { $$ = $1; }
    | KW_ATTRIBUTE
        { $$ = $1; }
    | KW_AUTHID
        { $$ = $1; }
    | KW_AUTO
        { $$ = $1; }
    | KW_AUTOMATIC
        { $$ = $1; }
    | KW_AUTONOMUS_TRANSACTION
        { $$ = $1; }
    | KW_BATCH
        { $$ = $1; }
    | KW_BEFORE
        { $$ = $1; }
    | KW_BLOCK
        { $$ = $1; }
    | KW_BODY
        { $$ = $1; }
    | KW_BOTH
        { $$ = $1; }
    | KW_BREADTH
        { $$ = $1; }
    | KW_BULK
        { $$ = $1; }
    | KW_BULK_EXCEPTIONS
        { $$ = $1; }
    | KW_BULK_ROWCOUNT
        { $$ = $1; }
    | KW_BYTE
        { $$ = $1; }
    | KW_C
        { $$ = $1; }
    | KW_CALL
        { $$ = $1; }
    | KW_CALLING
        { $$ = $1; }
    | KW_CASCADE
        { $$ = $1; }
    | KW_CASE
        { $$ = $1; }
    | KW_CAST
        { $$ = $1; }
    | KW_CHAR
        { $$ = $1; }
    | KW_CHARACTER
        { $$ = $1; }
    | KW_CHARSET
        { $$ = $1; }
    | KW_CHARSETFORM
        { $$ = $1; }
    | KW_CHARSETID
        { $$ = $1; }
    | KW_CHAR_BASE
        { $$ = $1; }
    | KW_CHAR_CS
        { $$ = $1; }
    | KW_CHR
        { $$ = $1; }
    | KW_CLOB_BASE
        { $$ = $1; }
    | KW_CLOSE
        { $$ = $1; }
    | KW_CLUSTER_ID
        { $$ = $1; }
    | KW_CLUSTER_PROBABILITY
        { $$ = $1; }
    | KW_CLUSTER_SET
        { $$ = $1; }
    | KW_COLLECT
        { $$ = $1; }
    | KW_COLUMNS
        { $$ = $1; }
    | KW_COMMENT
        { $$ = $1; }
    | KW_COMMIT
        { $$ = $1; }
    | KW_COMMITTED
        { $$ = $1; }
    | KW_COMPILED
        { $$ = $1; }
    | KW_COMPOUND
        { $$ = $1; }
    | KW_CONNECT_BY_ROOT
        { $$ = $1; }
    | KW_CONSTANT
        { $$ = $1; }
    | KW_CONSTRAINT
        { $$ = $1; }
    | KW_CONSTRUCTOR
        { $$ = $1; }
    | KW_CONTENT
        { $$ = $1; }
    | KW_CONTEXT
        { $$ = $1; }
    | KW_CONTINUE
        { $$ = $1; }
    | KW_CONVERT
        { $$ = $1; }
    | KW_CORRUPT_XID
        { $$ = $1; }
    | KW_CORRUPT_XID_ALL
        { $$ = $1; }
    | KW_COST
        { $$ = $1; }
    | KW_COUNT
        { $$ = $1; }
    | KW_CROSSEDITION
        { $$ = $1; }
    | KW_CUBE
        { $$ = $1; }
    | KW_CURRENT_USER
        { $$ = $1; }
    | KW_CURSOR
        { $$ = $1; }
    | KW_CUSTOMDATUM
        { $$ = $1; }
    | KW_CYCLE
        { $$ = $1; }
    | KW_DANGLING
        { $$ = $1; }
    | KW_DATA
        { $$ = $1; }
    | KW_DATABASE
        { $$ = $1; }
    | KW_DATE
        { $$ = $1; }
    | KW_DATE_BASE
        { $$ = $1; }
    | KW_DAY
        { $$ = $1; }
    | KW_DECREMENT
        { $$ = $1; }
    | KW_DEFINE
        { $$ = $1; }
    | KW_DEFINER
        { $$ = $1; }
    | KW_DELETE
        { $$ = $1; }
    | KW_DENSE_RANK
        { $$ = $1; }
    | KW_DEPTH
        { $$ = $1; }
    | KW_DETERMINISTIC
        { $$ = $1; }
    | KW_DIMENSION
        { $$ = $1; }
    | KW_DISABLE
        { $$ = $1; }
    | KW_DO
        { $$ = $1; }
    | KW_DOCUMENT
        { $$ = $1; }
    | KW_DOUBLE
        { $$ = $1; }
    | KW_DURATION
        { $$ = $1; }
    | KW_EACH
        { $$ = $1; }
    | KW_EDITIONABLE
        { $$ = $1; }
    | KW_ELEMENT
        { $$ = $1; }
    | KW_EMPTY
        { $$ = $1; }
    | KW_ENABLE
        { $$ = $1; }
    | KW_ENCODING
        { $$ = $1; }
    | KW_END
        { $$ = $1; }
    | KW_ENTITYESCAPING
        { $$ = $1; }
    | KW_ERRORS
        { $$ = $1; }
    | KW_ERROR_CODE
        { $$ = $1; }
    | KW_ERROR_INDEX
        { $$ = $1; }
    | KW_ESCAPE
        { $$ = $1; }
    | KW_EVALNAME
        { $$ = $1; }
    | KW_EXCEPT
        { $$ = $1; }
    | KW_EXCEPTION
        { $$ = $1; }
    | KW_EXCEPTIONS
        { $$ = $1; }
    | KW_EXCLUDE
        { $$ = $1; }
    | KW_EXECUTE
        { $$ = $1; }
    | KW_EXISTS
        { $$ = $1; }
    | KW_EXIT
        { $$ = $1; }
    | KW_EXTEND
        { $$ = $1; }
    | KW_EXTERNAL
        { $$ = $1; }
    | KW_EXTRACT
        { $$ = $1; }
    | KW_FEATURE_ID
        { $$ = $1; }
    | KW_FEATURE_SET
        { $$ = $1; }
    | KW_FEATURE_VALUE
        { $$ = $1; }
    | KW_FIRST
        { $$ = $1; }
    | KW_FIRST_VALUE
        { $$ = $1; }
    | KW_FIXED
        { $$ = $1; }
    | KW_FLOAT
        { $$ = $1; }
    | KW_FOLLOWS
        { $$ = $1; }
    | KW_FORALL
        { $$ = $1; }
    | KW_FORCE
        { $$ = $1; }
    | KW_FORWARD
        { $$ = $1; }
    | KW_FOUND
        { $$ = $1; }
    | KW_FUNCTION
        { $$ = $1; }
    | KW_GENERAL
        { $$ = $1; }
    | KW_GROUPING
        { $$ = $1; }
    | KW_HASH
        { $$ = $1; }
    | KW_HEAP
        { $$ = $1; }
    | KW_HIDDEN
        { $$ = $1; }
    | KW_HIDE
        { $$ = $1; }
    | KW_HOUR
        { $$ = $1; }
    | KW_IGNORE
        { $$ = $1; }
    | KW_IMMEDIATE
        { $$ = $1; }
    | KW_INCLUDE
        { $$ = $1; }
    | KW_INCLUDING
        { $$ = $1; }
    | KW_INCREMENT
        { $$ = $1; }
    | KW_INDENT
        { $$ = $1; }
    | KW_INDICATOR
        { $$ = $1; }
    | KW_INDICES
        { $$ = $1; }
    | KW_INFINITE
        { $$ = $1; }
    | KW_INSTANTIABLE
        { $$ = $1; }
    | KW_INSTEAD
        { $$ = $1; }
    | KW_INT
        { $$ = $1; }
    | KW_INTERFACE
        { $$ = $1; }
    | KW_INTERVAL
        { $$ = $1; }
    | KW_INVALIDATE
        { $$ = $1; }
    | KW_ISOLATION
        { $$ = $1; }
    | KW_ISOPEN
        { $$ = $1; }
    | KW_ITERATE
        { $$ = $1; }
    | KW_JAVA
        { $$ = $1; }
    | KW_KEEP
        { $$ = $1; }
    | KW_LAG
        { $$ = $1; }
    | KW_LANGUAGE
        { $$ = $1; }
    | KW_LARGE
        { $$ = $1; }
    | KW_LAST
        { $$ = $1; }
    | KW_LAST_VALUE
        { $$ = $1; }
    | KW_LEAD
        { $$ = $1; }
    | KW_LEADING
        { $$ = $1; }
    | KW_LENGTH
        { $$ = $1; }
    | KW_LEVEL
        { $$ = $1; }
    | KW_LIBRARY
        { $$ = $1; }
    | KW_LIKE2
        { $$ = $1; }
    | KW_LIKE4
        { $$ = $1; }
    | KW_LIKEC
        { $$ = $1; }
    | KW_LIMIT
        { $$ = $1; }
    | KW_LIMITED
        { $$ = $1; }
    | KW_LOCAL
        { $$ = $1; }
    | KW_LOCKED
        { $$ = $1; }
    | KW_LONG
        { $$ = $1; }
    | KW_LOOP
        { $$ = $1; }
    | KW_LOWER
        { $$ = $1; }
    | KW_MAIN
        { $$ = $1; }
    | KW_MAP
        { $$ = $1; }
    | KW_MATCH
        { $$ = $1; }
    | KW_MATCHED
        { $$ = $1; }
    | KW_MATCH_RECOGNIZE
        { $$ = $1; }
    | KW_MAX
        { $$ = $1; }
    | KW_MAXLEN
        { $$ = $1; }
    | KW_MAXVALUE
        { $$ = $1; }
    | KW_MEASURES
        { $$ = $1; }
    | KW_MEMBER
        { $$ = $1; }
    | KW_MERGE
        { $$ = $1; }
    | KW_MIN
        { $$ = $1; }
    | KW_MINUTE
        { $$ = $1; }
    | KW_MINVALUE
        { $$ = $1; }
    | KW_MOD
        { $$ = $1; }
    | KW_MODE
        { $$ = $1; }
    | KW_MODIFY
        { $$ = $1; }
    | KW_MONTH
        { $$ = $1; }
    | KW_MULTISET
        { $$ = $1; }
    | KW_NAME
        { $$ = $1; }
    | KW_NAN
        { $$ = $1; }
    | KW_NAV
        { $$ = $1; }
    | KW_NESTED
        { $$ = $1; }
    | KW_NEW
        { $$ = $1; }
    | KW_NEXT
        { $$ = $1; }
    | KW_NO
        { $$ = $1; }
    | KW_NOENTITYESCAPING
        { $$ = $1; }
    | KW_NONEDITIONABLE
        { $$ = $1; }
    | KW_NOSCHEMACHECK
        { $$ = $1; }
    | KW_NOTFOUND
        { $$ = $1; }
    | KW_NULL
        { $$ = $1; }
    | KW_OBJECT
        { $$ = $1; }
    | KW_OID
        { $$ = $1; }
    | KW_OLD
        { $$ = $1; }
    | KW_ONE
        { $$ = $1; }
    | KW_ONLY
        { $$ = $1; }
    | KW_OPEN
        { $$ = $1; }
    | KW_OPTION
        { $$ = $1; }
    | KW_ORDINALITY
        { $$ = $1; }
    | KW_OTHERS
        { $$ = $1; }
    | KW_OUT
        { $$ = $1; }
    | KW_OUTER
        { $$ = $1; }
    | KW_OVER
        { $$ = $1; }
    | KW_OVERRIDING
        { $$ = $1; }
    | KW_PACKAGE
        { $$ = $1; }
    | KW_PARALLEL_ENABLE
        { $$ = $1; }
    | KW_PARAMETERS
        { $$ = $1; }
    | KW_PARENT
        { $$ = $1; }
    | KW_PASCAL
        { $$ = $1; }
    | KW_PASSING
        { $$ = $1; }
    | KW_PAST
        { $$ = $1; }
    | KW_PATH
        { $$ = $1; }
    | KW_PATTERN
        { $$ = $1; }
    | KW_PER
        { $$ = $1; }
    | KW_PERCENT
        { $$ = $1; }
    | KW_PERMUTE
        { $$ = $1; }
    | KW_PIPE
        { $$ = $1; }
    | KW_PIPELINED
        { $$ = $1; }
    | KW_PRAGMA
        { $$ = $1; }
    | KW_PRECEDES
        { $$ = $1; }
    | KW_PRECISION
        { $$ = $1; }
    | KW_PREDICTION
        { $$ = $1; }
    | KW_PREDICTION_BOUNDS
        { $$ = $1; }
    | KW_PREDICTION_COST
        { $$ = $1; }
    | KW_PREDICTION_DETAILS
        { $$ = $1; }
    | KW_PREDICTION_PROBABILITY
        { $$ = $1; }
    | KW_PREDICTION_SET
        { $$ = $1; }
    | KW_PRIOR
        { $$ = $1; }
    | KW_PROCEDURE
        { $$ = $1; }
    | KW_RAISE
        { $$ = $1; }
    | KW_RANGE
        { $$ = $1; }
    | KW_RAW
        { $$ = $1; }
    | KW_READ
        { $$ = $1; }
    | KW_RECORD
        { $$ = $1; }
    | KW_REF
        { $$ = $1; }
    | KW_REFERENCE
        { $$ = $1; }
    | KW_REFERENCES
        { $$ = $1; }
    | KW_REJECT
        { $$ = $1; }
    | KW_RELIES_ON
        { $$ = $1; }
    | KW_REPLACE
        { $$ = $1; }
    | KW_RESPECT
        { $$ = $1; }
    | KW_RESULT
        { $$ = $1; }
    | KW_RESULT_CACHE
        { $$ = $1; }
    | KW_RETURN
        { $$ = $1; }
    | KW_REVERSE
        { $$ = $1; }
    | KW_ROLLBACK
        { $$ = $1; }
    | KW_ROLLUP
        { $$ = $1; }
    | KW_ROW
        { $$ = $1; }
    | KW_ROWCOUNT
        { $$ = $1; }
    | KW_ROWS
        { $$ = $1; }
    | KW_ROWTYPE
        { $$ = $1; }
    | KW_RULES
        { $$ = $1; }
    | KW_SAMPLE
        { $$ = $1; }
    | KW_SAVE
        { $$ = $1; }
    | KW_SAVEPOINT
        { $$ = $1; }
    | KW_SCHEMA
        { $$ = $1; }
    | KW_SCHEMACHECK
        { $$ = $1; }
    | KW_SCN
        { $$ = $1; }
    | KW_SEARCH
        { $$ = $1; }
    | KW_SECOND
        { $$ = $1; }
    | KW_SEED
        { $$ = $1; }
    | KW_SEGMENT
        { $$ = $1; }
    | KW_SELF
        { $$ = $1; }
    | KW_SEQUENTIAL
        { $$ = $1; }
    | KW_SERIALIZABLE
        { $$ = $1; }
    | KW_SETS
        { $$ = $1; }
    | KW_SHARE
        { $$ = $1; }
    | KW_SHOW
        { $$ = $1; }
    | KW_SIBLINGS
        { $$ = $1; }
    | KW_SINGLE
        { $$ = $1; }
    | KW_SIZE
        { $$ = $1; }
    | KW_SKIP
        { $$ = $1; }
    | KW_SQL
        { $$ = $1; }
    | KW_SQL_NAME_RESOLVE
        { $$ = $1; }
    | KW_STANDARD
        { $$ = $1; }
    | KW_STATEMENT
        { $$ = $1; }
    | KW_STATIC
        { $$ = $1; }
    | KW_SUBMULTISET
        { $$ = $1; }
    | KW_SUBPARTITION
        { $$ = $1; }
    | KW_SUBSET
        { $$ = $1; }
    | KW_SUBTYPE
        { $$ = $1; }
    | KW_TABLE
        { $$ = $1; }
    | KW_THE
        { $$ = $1; }
    | KW_TIES
        { $$ = $1; }
    | KW_TIME
        { $$ = $1; }
    | KW_TIMESTAMP
        { $$ = $1; }
    | KW_TIMEZONE_ABBR
        { $$ = $1; }
    | KW_TIMEZONE_HOUR
        { $$ = $1; }
    | KW_TIMEZONE_MINUTE
        { $$ = $1; }
    | KW_TIMEZONE_REGION
        { $$ = $1; }
    | KW_TRAILING
        { $$ = $1; }
    | KW_TRANSACTION
        { $$ = $1; }
    | KW_TRANSLATE
        { $$ = $1; }
    | KW_TREAT
        { $$ = $1; }
    | KW_TRIM
        { $$ = $1; }
    | KW_TYPE
        { $$ = $1; }
    | KW_UNDER
        { $$ = $1; }
    | KW_UNLIMITED
        { $$ = $1; }
    | KW_UNTIL
        { $$ = $1; }
    | KW_UPDATED
        { $$ = $1; }
    | KW_UPPER
        { $$ = $1; }
    | KW_UPSERT
        { $$ = $1; }
    | KW_USE
        { $$ = $1; }
    | KW_VALUE
        { $$ = $1; }
    | KW_VARIABLE
        { $$ = $1; }
    | KW_VARRAY
        { $$ = $1; }
    | KW_VARYING
        { $$ = $1; }
    | KW_VERSION
        { $$ = $1; }
    | KW_VERSIONS
        { $$ = $1; }
    | KW_WAIT
        { $$ = $1; }
    | KW_WELLFORMED
        { $$ = $1; }
    | KW_WHILE
        { $$ = $1; }
    | KW_WORK
        { $$ = $1; }
    | KW_WRITE
        { $$ = $1; }
    | KW_XML
        { $$ = $1; }
    | KW_XMLAGG
        { $$ = $1; }
    | KW_XMLCAST
        { $$ = $1; }
    | KW_XMLCOLATTVAL
        { $$ = $1; }
    | KW_XMLCONCAT
        { $$ = $1; }
    | KW_XMLELEMENT
        { $$ = $1; }
    | KW_XMLEXISTS
        { $$ = $1; }
    | KW_XMLFOREST
        { $$ = $1; }
    | KW_XMLNAMESPACES
        { $$ = $1; }
    | KW_XMLPARSE
        { $$ = $1; }
    | KW_XMLPI
        { $$ = $1; }
    | KW_XMLQUERY
        { $$ = $1; }
    | KW_XMLROOT
        { $$ = $1; }
    | KW_XMLSERIALIZE
        { $$ = $1; }
    | KW_XMLTABLE
        { $$ = $1; }
    | KW_YEAR
        { $$ = $1; }
    | KW_YES
        { $$ = $1; }
    | KW_ZONE
        { $$ = $1; }
    ;

%%
