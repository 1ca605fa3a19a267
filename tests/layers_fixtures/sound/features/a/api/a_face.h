#pragma once

#include "features/a/api/a_record.h"
