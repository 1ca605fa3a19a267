/*
 * Declares an empty type in feature b that feature a's a_user.cpp includes.
 */
#pragma once

struct BFace {};
