#include "table/ChipScript.h"
