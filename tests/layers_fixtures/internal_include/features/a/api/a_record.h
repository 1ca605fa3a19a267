/*
 * Declares an empty record type in the api folder of feature a.
 */
#pragma once

struct ARecord {};
