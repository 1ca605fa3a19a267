#pragma once

#include "tools/devserver/accounts.h"
#include "tools/devserver/catalogue.h"
#include "tools/devserver/log.h"
#include "tools/devserver/seed.h"
#include "tools/devserver/store.h"
#include "tools/devserver/token_store.h"

namespace zendor::devserver {

// The in-process state the handlers share; owned by DevServer, which outlives them.
struct Services {
    const Seed& seed;
    const Catalogue& catalogue;
    Accounts& accounts;
    TokenStore& tokens;
    Log& log;
    Store& store;
};

} // namespace zendor::devserver
