#pragma once

// A stored row, which only the question bank's data layer reads.
struct QuestionRow {};
