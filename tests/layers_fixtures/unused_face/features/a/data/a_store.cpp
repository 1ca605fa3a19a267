#include "features/a/api/a_face.h"
#include "features/a/api/a_leftover.h"
