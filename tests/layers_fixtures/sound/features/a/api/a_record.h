/*
 * Declares an empty record that a_face.h includes from the same api folder.
 */
#pragma once

struct ARecord {};
