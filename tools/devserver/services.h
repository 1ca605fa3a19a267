#pragma once

#include <string>

#include "tools/devserver/accounts.h"
#include "tools/devserver/carts.h"
#include "tools/devserver/catalogue.h"
#include "tools/devserver/checkout.h"
#include "tools/devserver/comments.h"
#include "tools/devserver/exams.h"
#include "tools/devserver/goods.h"
#include "tools/devserver/log.h"
#include "tools/devserver/profiles.h"
#include "tools/devserver/seed.h"
#include "tools/devserver/store.h"
#include "tools/devserver/subscriptions.h"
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
    Profiles& profiles;
    Comments& comments;
    Carts& carts;
    Exams& exams;
    SubscriptionDesk& subscriptions;
    Goods& goods;
    Checkout& checkout;
    // "https://127.0.0.1:<port>", set at start before any request is answered.
    std::string origin{};
};

} // namespace zendor::devserver
