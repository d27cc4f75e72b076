#include "plsql/tree/generated/Factories.h"
#include "plsql/tree/TreeTestSupport.h"
