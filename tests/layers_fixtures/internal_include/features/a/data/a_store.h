/*
 * Declares an empty store type in the data folder of feature a.
 */
#pragma once

struct AStore {};
