#include "features/b/api/b_face.h"
