#pragma once

#include "core/storage/account_storage.h"

namespace zendor {

// Moves the question bank and the accounts' folders from where an earlier version kept them
// (`earlier`) to where they live now (`now`), each only when `now` has none of its own yet,
// so it happens once. Only a database of ours moves (a Documents folder holds other programs'
// files too), with its journals and the copies set aside beside it; paths into the earlier
// accounts' folder that the moved databases hold (the pictures of edited questions) are
// rewritten. What cannot be moved stays where it was and is logged. The data and cache folders
// are not touched.
void moveEarlierData(const AccountStorage::Folders& earlier, const AccountStorage::Folders& now);

} // namespace zendor
