#pragma once

#include "features/a/data/a_store.h"
