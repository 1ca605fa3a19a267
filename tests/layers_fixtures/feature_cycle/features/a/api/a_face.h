/*
 * Declares an empty type in feature a, whose a_user.cpp includes feature b.
 */
#pragma once

struct AFace {};
