#pragma once

// Kept in the face, though only a itself reads it.
struct ALeftover {};
