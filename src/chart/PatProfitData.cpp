#include "PatProfitData.h"
