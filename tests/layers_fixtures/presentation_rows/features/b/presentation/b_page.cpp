#include "features/question_bank/api/database/question_row.h"
