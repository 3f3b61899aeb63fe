#include "PatDataMgr.h"
