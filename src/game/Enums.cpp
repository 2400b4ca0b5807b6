#include "game/Enums.h"
