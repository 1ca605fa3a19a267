/*
 * Declares an empty data type that feature a's own api header includes.
 */
#pragma once

struct AStore {};
