/*
 * Declares an empty type in core/network that base_thing.h in core/base includes.
 */
#pragma once

struct NetThing {};
