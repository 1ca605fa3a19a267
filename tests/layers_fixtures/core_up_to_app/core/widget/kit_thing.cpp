#include "core/app/root_thing.h"
