// Writes, reads, replaces and deletes generic credentials through the application's
// Credential Manager layer. One line per step, "ok <step>" or "FAIL <step>: ..."; the exit
// code is the number of failed steps.
#include "core/storage/credential_manager_win32.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using zendor::win32::StoredCredential;
using Outcome = StoredCredential::Outcome;

// The names carry a prefix of this check's own, which keeps its writes and deletes away from other
// credentials.
const std::wstring kAccess = L"zendor-wine-check/accessToken";
const std::wstring kRefresh = L"zendor-wine-check/refreshToken";
// "token-1" in Persian, with Persian digits: the secret is kept as UTF-8 bytes.
const std::string kPersian = "\xd8\xaa\xd9\x88\xda\xa9\xd9\x86-\xdb\xb1";
// Exactly at the limit, which has to be accepted; the next constant is one byte over it and has to
// be refused.
const std::string kLargest(zendor::win32::maxSecretBytes, 'x');
const std::string kTooLarge(zendor::win32::maxSecretBytes + 1, 'x');
const std::wstring kLong = L"zendor-wine-check/longToken";

// A 6 KB token, its bytes all but repeating, so a part out of place reads back different.
std::string longToken()
{
    std::string token;
    // The loop ends on the length, not on i. The pieces begin "eyJ0.", "eyJ7919.", "eyJ15838.",
    // and the last one may carry the token a little past 6144 bytes.
    for (int i = 0; token.size() < 6 * 1024; ++i)
        token += "eyJ" + std::to_string(i * 7919) + ".";
    return token;
}
const std::string kLongToken = longToken();

// Absent when none of the numbered credentials of kLong is left.
StoredCredential anyPartLeft()
{
    // Parts are numbered from 1. The 6 KB token fills three, as the step reading part 3 finds all
    // the rest there, so 4 looks one past the end. A part that cannot be read is returned too, so
    // a failure does not pass for absence.
    for (std::size_t index = 1; index <= 4; ++index) {
        StoredCredential part = zendor::win32::readGenericCredential(zendor::win32::partTarget(kLong, index));
        if (part.outcome != Outcome::absent)
            return part;
    }
    return {Outcome::absent, {}, {}};
}

// One row of the table. The call is stored as a function and runs only when the loop in main()
// reaches it, so the rows act in order on the same credentials.
struct Step {
    const char* name;
    std::function<StoredCredential()> call;
    Outcome expected;
    std::string secret; // what a read must find
};

// An outcome that matches no case is also printed as "failed".
const char* nameOf(Outcome outcome)
{
    switch (outcome) {
    case Outcome::done:
        return "done";
    case Outcome::absent:
        return "absent";
    case Outcome::failed:
        break;
    }
    return "failed";
}

} // namespace

// Clears the check's credentials, runs the table from top to bottom and counts the steps that went
// wrong. A failed step does not stop the run, so later steps that build on it may fail as well.
int main()
{
    using namespace zendor::win32;
    // Removes what an interrupted run may have left, or "nothing stored yet" could fail. The
    // results are ignored because absent is the usual case. The long token goes through
    // deleteSecret, as it spans several credentials.
    deleteGenericCredential(kAccess);
    deleteGenericCredential(kRefresh);
    deleteSecret(kLong);
    // Order matters: each step relies on the state the ones before it left, as "keep what was
    // there" needs the refused write just above it. Replacing the long token by "short" has to
    // remove the surplus parts too, and the last steps leave nothing stored.
    const std::vector<Step> steps = {
        {"nothing stored yet", [] { return readGenericCredential(kAccess); }, Outcome::absent, {}},
        {"write", [] { return writeGenericCredential(kAccess, kPersian); }, Outcome::done, {}},
        {"read back", [] { return readGenericCredential(kAccess); }, Outcome::done, kPersian},
        {"another key stays apart", [] { return readGenericCredential(kRefresh); }, Outcome::absent, {}},
        {"replace", [] { return writeGenericCredential(kAccess, "second"); }, Outcome::done, {}},
        {"read the replacement", [] { return readGenericCredential(kAccess); }, Outcome::done, "second"},
        {"refuse a secret too large", [] { return writeGenericCredential(kAccess, kTooLarge); }, Outcome::failed, {}},
        {"keep what was there", [] { return readGenericCredential(kAccess); }, Outcome::done, "second"},
        {"write the largest", [] { return writeGenericCredential(kRefresh, kLargest); }, Outcome::done, {}},
        {"read the largest", [] { return readGenericCredential(kRefresh); }, Outcome::done, kLargest},
        {"delete", [] { return deleteGenericCredential(kAccess); }, Outcome::done, {}},
        {"gone", [] { return readGenericCredential(kAccess); }, Outcome::absent, {}},
        {"delete what is gone", [] { return deleteGenericCredential(kAccess); }, Outcome::absent, {}},
        {"delete the other", [] { return deleteGenericCredential(kRefresh); }, Outcome::done, {}},
        {"write a 6 KB token", [] { return writeSecret(kLong, kLongToken); }, Outcome::done, {}},
        {"read the 6 KB token whole", [] { return readSecret(kLong); }, Outcome::done, kLongToken},
        {"its parts are credentials of their own", [] { return readGenericCredential(partTarget(kLong, 3)); },
         Outcome::done, kLongToken.substr(2 * maxSecretBytes)},
        {"replace it by a short one", [] { return writeSecret(kLong, "short"); }, Outcome::done, {}},
        {"read the short one", [] { return readSecret(kLong); }, Outcome::done, "short"},
        {"no part of the long one is left", [] { return anyPartLeft(); }, Outcome::absent, {}},
        {"write the long one again", [] { return writeSecret(kLong, kLongToken); }, Outcome::done, {}},
        {"delete it", [] { return deleteSecret(kLong); }, Outcome::done, {}},
        {"gone whole", [] { return readSecret(kLong); }, Outcome::absent, {}},
        {"gone in every part", [] { return anyPartLeft(); }, Outcome::absent, {}},
    };
    int failures = 0;
    for (const Step& step : steps) {
        const StoredCredential got = step.call();
        // Stays empty when the step passes. The tests below go from outcome to secret to reason,
        // and only the first mismatch is reported.
        std::string problem;
        // The secret is compared for writes and deletes too, where it must be empty. A mismatch
        // prints only its length, and an expected failure still needs an error text to pass.
        if (got.outcome != step.expected)
            problem = std::string(nameOf(got.outcome)) + ", expected " + nameOf(step.expected) + " " + got.error;
        else if (got.secret != step.secret)
            problem = "the secret read back differs (" + std::to_string(got.secret.size()) + " bytes)";
        else if (got.outcome == Outcome::failed && got.error.empty())
            problem = "a failure without a reason";
        if (problem.empty()) {
            std::printf("ok %s\n", step.name);
        } else {
            std::printf("FAIL %s: %s\n", step.name, problem.c_str());
            ++failures;
        }
    }
    // Zero means that every step passed.
    return failures;
}
