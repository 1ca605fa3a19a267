#include "features/a/api/a_face.h"
