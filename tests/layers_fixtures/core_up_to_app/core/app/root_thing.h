/*
 * Declares an empty type in core/app that kit_thing.cpp in core/widget includes.
 */
#pragma once

struct RootThing {};
