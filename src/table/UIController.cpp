#include "table/UIController.h"
