#pragma once

namespace zendor {

// Each user runs one instance. Called first thing: when another instance of this user runs,
// this launch's link (or, without one, a request to come to the front) goes to it and the
// answer is false, and the caller ends. True: this process is the instance from now on.
bool ClaimSingleInstance();

} // namespace zendor
