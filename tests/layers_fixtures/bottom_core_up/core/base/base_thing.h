#pragma once

#include "core/network/net_thing.h"
