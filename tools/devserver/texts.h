/*
 * Holds the Persian texts the server sends, as constants for fixed messages and small functions
 * for those that name a request field. All of them are plain UTF-8 and carry no status code or
 * JSON around them. Being inline, they can be included in several source files without clashing
 * definitions. Several texts state a limit in words, which has to be kept equal to the limit the
 * server applies.
 */
#pragma once

#include <cstddef>
#include <string>

namespace zendor::devserver::texts {

// Details the client shows to the user, so they are in Persian.
inline constexpr const char* malformedBody = "درخواست نامعتبر است: بدنه باید یک شیء JSON باشد";
inline constexpr const char* notJsonContent = "نوع محتوای درخواست باید application/json باشد";
inline constexpr const char* invalidPhone = "لطفا شماره همراه را به صورت صحیح وارد نمایید";
inline constexpr const char* wrongCode = "کد وارد شده صحیح نیست";
// This text and the next ask the user to try again in ten minutes, so the wait is part of the
// wording. They differ in what was counted: requests for one phone number, or requests from one
// device.
inline constexpr const char* codeRequestsForNumber =
    "برای این شماره کد زیادی درخواست شده است؛ لطفا ده دقیقه دیگر دوباره تلاش کنید";
inline constexpr const char* codeRequestsFromClient =
    "از این دستگاه کد زیادی درخواست شده است؛ لطفا ده دقیقه دیگر دوباره تلاش کنید";
// Too many wrong attempts and an expired code have separate texts, though both tell the user to
// request a new code.
inline constexpr const char* codeAttemptsUsed = "تعداد تلاش های نادرست بیش از حد مجاز است؛ لطفا دوباره درخواست کد کنید";
inline constexpr const char* expiredCode = "کد منقضی شده است؛ لطفا دوباره درخواست کد کنید";
inline constexpr const char* signInRequired = "لطفا دوباره وارد حساب کاربری خود شوید";
inline constexpr const char* invalidRefresh = "نشست شما منقضی شده است؛ لطفا دوباره وارد شوید";
inline constexpr const char* notFound = "آدرس درخواست یافت نشد";
inline constexpr const char* tooLarge = "حجم درخواست بیش از حد مجاز است";
inline constexpr const char* requestRefused = "درخواست پذیرفته نشد";
inline constexpr const char* internalError = "خطای داخلی سرور";
inline constexpr const char* packageNotPurchased = "این بسته در خریدهای شما نیست";
inline constexpr const char* unknownGiftCode = "کد هدیه معتبر نیست";
inline constexpr const char* usedGiftCode = "این کد هدیه قبلا استفاده شده است";
// The amounts in this text and the next are in tomans: 5 thousand at least and 50 million at most.
inline constexpr const char* minimumCharge = "حداقل مبلغ شارژ 5 هزار تومان است";
inline constexpr const char* maximumCharge = "حداکثر مبلغ شارژ 50 میلیون تومان است";
inline constexpr const char* appPlatformOnly = "مقدار «platform» باید app باشد";
// This text and the next are not errors but descriptions of a wallet top-up, the first by gift
// code.
inline constexpr const char* giftReceipt = "افزایش موجودی با کد هدیه";
inline constexpr const char* chargeReceipt = "افزایش موجودی کیف پول";

inline constexpr const char* invalidGender = "جنسیت معتبر نیست";
inline constexpr const char* invalidEmail = "لطفا ایمیل خود را به درستی وارد کنید";
inline constexpr const char* invalidNationalCode = "لطفا کد ملی خود را به درستی وارد کنید";
inline constexpr const char* photoTooLarge = "حجم عکس باید کمتر از 5 مگابایت باشد";
inline constexpr const char* photoNotAnImage = "فایل ارسال شده عکس معتبر نیست";
inline constexpr const char* commentBodyInvalid = "متن نظر باید بین 1 تا 500 نویسه باشد";
inline constexpr const char* unknownPackage = "بسته مورد نظر یافت نشد";
// From 1 to 5 in steps of one half, so 3.5 fits and 3.3 does not.
inline constexpr const char* invalidStarRate = "امتیاز باید بین 1 تا 5 با گام نیم باشد";

inline constexpr const char* unknownCartItem = "مورد انتخاب شده یافت نشد";
inline constexpr const char* cartItemBought = "این مورد را قبلا خریداری کرده اید";
inline constexpr const char* cartItemAlreadyAdded = "این مورد قبلا به سبد خرید اضافه شده است";
inline constexpr const char* cartRowNotFound = "این مورد در سبد خرید شما نیست";
// Coupons have three distinct refusals: an unknown code, one whose time has run out, and, further
// down, one that does not apply to what is in the cart.
inline constexpr const char* unknownCouponCode = "کد تخفیف معتبر نیست";
inline constexpr const char* expiredCouponCode = "مهلت استفاده از این کد تخفیف تمام شده است";
inline constexpr const char* unknownOrder = "سفارش مورد نظر یافت نشد";
inline constexpr const char* couponNotForCart = "این کد تخفیف برای موارد سبد خرید شما نیست";

inline constexpr const char* unknownItem = "این محصول یافت نشد";
inline constexpr const char* unknownExam = "این آزمون یافت نشد";
inline constexpr const char* unknownSubscribePack = "این رشته یافت نشد";
inline constexpr const char* alreadyBought = "این محصول قبلا خریداری شده است";
// Says that the user already has an active subscription of this field of study; the next text is
// for another subscription of the same field still waiting in the cart.
inline constexpr const char* planOfHeldPack = "شما اشتراک فعالی از این رشته دارید";
inline constexpr const char* otherPlanOfPackInCart = "اشتراک دیگری از این رشته در سبد خرید شما است";
inline constexpr const char* walletTooLow = "موجودی کیف پول کافی نیست";
inline constexpr const char* gatewayMinimum = "حداقل مبلغ پرداخت از درگاه هزار تومان است";
// These four describe a completed purchase by its kind: exam package, subscription, online exam or
// whole cart.
inline constexpr const char* packagePurchaseReceipt = "خرید بسته آزمون";
inline constexpr const char* planPurchaseReceipt = "خرید اشتراک";
inline constexpr const char* examPurchaseReceipt = "خرید آزمون آنلاین";
inline constexpr const char* cartPurchaseReceipt = "خرید سبد";
inline constexpr const char* examNotFound = "آزمون مورد نظر در آزمون های شما نیست";
inline constexpr const char* examNotRunning = "آزمون در حال برگزاری نیست";
inline constexpr const char* examClosed = "ارسال پاسخ این آزمون در این زمان پذیرفته نمی شود";
inline constexpr const char* notExamQuestion = "پاسخ ارسال شده برای سوالی خارج از این آزمون است";

// The key is placed between Persian quotation marks exactly as passed, without escaping, so
// encoding the result for JSON is left to the caller.
inline std::string fieldRequired(const std::string& key)
{
    return "مقدار «" + key + "» الزامی است";
}

inline std::string fieldMustBeText(const std::string& key)
{
    return "مقدار «" + key + "» باید متن باشد";
}

inline std::string fieldHasWrongKind(const std::string& key)
{
    return "مقدار «" + key + "» معتبر نیست";
}

// With "title" and 200 the text says that the value «title» can have at most 200 characters. The
// number is meant as characters, not bytes: a Persian letter takes two bytes in UTF-8, so the size
// of a std::string is not the count to compare with it.
inline std::string fieldTooLong(const std::string& key, std::size_t characters)
{
    return "مقدار «" + key + "» حداکثر " + std::to_string(characters) + " نویسه می تواند باشد";
}

inline std::string keyRepeated(const std::string& key)
{
    return "کلید «" + key + "» بیش از یک بار آمده است";
}

} // namespace zendor::devserver::texts
