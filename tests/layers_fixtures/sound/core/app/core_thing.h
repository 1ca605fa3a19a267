/*
 * Declares an empty type in core/app that includes nothing else.
 */
#pragma once

struct CoreThing {};
