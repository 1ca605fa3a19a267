/*
 * Declares an empty type that both a_store.cpp and feature b's b_user.cpp include.
 */
#pragma once

struct AFace {};
