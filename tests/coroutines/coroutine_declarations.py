"""Finds the coroutines of a C++ source by its text: their names, parameters and kind.

A definition is a coroutine when its own body (not a lambda inside it) co_awaits,
co_returns or co_yields, whatever its return type says (leading, trailing or deduced);
a plain function that hands out a task made elsewhere is none. A member declared in its
class is one when it returns a task (QCoro::Task, GuardedTask), so an interface's pure
virtual coroutine counts before any implementation. Lambdas count, and so do
declarations split over several lines.
"""
import dataclasses
import re

TASK_TYPE = re.compile(r"(?:\bQCoro\s*::\s*|\b)(?:Task|GuardedTask)\s*<")
GUARDED_TYPE = re.compile(r"\bGuardedTask\s*<")
# `operator co_await` declares an awaitable; it awaits nothing.
COROUTINE_KEYWORD = re.compile(r"(?<!operator )(?<!operator)\bco_(?:await|return|yield)\b")
NOT_A_FUNCTION = {
    "if", "for", "while", "switch", "catch", "return", "sizeof", "alignof", "decltype", "requires",
    "noexcept", "static_assert", "co_await", "co_return", "co_yield", "throw", "new", "delete",
    "typeid", "alignas", "defined", "__attribute__", "explicit", "constexpr", "consteval",
}
SPECIFIER = re.compile(r"\s*(?:(?:const|volatile|mutable|constexpr|consteval|noexcept|override|final)\b|&&|&|"
                       r"noexcept\s*\([^()]*\))")
NAME_BEFORE = re.compile(r"(?:(?:[A-Za-z_]\w*\s*(?:<[^<>;{}()]*>)?\s*::\s*)*~?[A-Za-z_]\w*|operator\s*\(\s*\))\s*$")
CALL_CONTEXT = (".", "->", "=", "(", ",", "!", "&&", "||", "?", ":", "return", "throw", "co_await", "co_return")
CLASS_HEAD = re.compile(r"\b(?:class|struct|union)\b[^;{}()]*$")


def strip_comments_and_literals(text):
    """Blanks comments, string and character literals and preprocessor lines, keeping line breaks."""
    pattern = re.compile(
        r'//[^\n]*|/\*.*?\*/|R"(?P<d>[^(]*)\(.*?\)(?P=d)"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|'
        r'^[ \t]*#(?:[^\n\\]|\\.)*',
        re.S | re.M)
    return pattern.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


@dataclasses.dataclass
class Parameter:
    text: str
    # '&' or '*' when the parameter's own type (not a template argument) is a reference or a pointer.
    indirection: str


@dataclasses.dataclass
class Coroutine:
    name: str
    line: int
    parameters: list
    guarded: bool
    # True when declared in a class without `static` (its owner is the object, not its first
    # argument), None for a definition outside its class (its declaration says).
    member: object
    lambda_: bool


def matching_brackets(code):
    """Maps each opening (, [ and { to its closing partner and back."""
    partner = {}
    stack = []
    for i, c in enumerate(code):
        if c in "([{":
            stack.append(i)
        elif c in ")]}":
            if stack:
                j = stack.pop()
                partner[i] = j
                partner[j] = i
    return partner


def split_top_level(text, separator):
    """Splits text at the separator where it stands outside every bracket, angle ones too."""
    parts, depth, start = [], 0, 0
    for i, c in enumerate(text):
        if c in "([{<":
            depth += 1
        elif c in ")]}>":
            depth -= 1
        elif c == separator and depth == 0:
            parts.append(text[start:i])
            start = i + 1
    parts.append(text[start:])
    return [p.strip() for p in parts if p.strip()]


def parameter_name(text):
    """The name a parameter declares (the last identifier before any default), or ''."""
    declaration = split_top_level(text, "=")[0] if "=" in text else text
    found = re.search(r"([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*$", declaration.strip())
    return found.group(1) if found else ""


def parameter(text):
    declaration = split_top_level(text, "=")[0] if "=" in text else text
    depth = 0
    indirection = ""
    for c in declaration:
        if c in "([{<":
            depth += 1
        elif c in ")]}>":
            depth -= 1
        elif c in "&*" and depth == 0:
            indirection = indirection or c
    return Parameter(" ".join(text.split()), indirection)


def trailing_type_end(code, start, partner):
    """Where a trailing return type that starts at `start` ends: the body, `;` or `=`."""
    depth = 0
    i = start
    while i < len(code):
        c = code[i]
        if c in "([":
            i = partner.get(i, i) + 1
            continue
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif depth <= 0 and (c in "{;=" or re.match(r"\b(?:override|final|requires)\b", code[i:i + 9])):
            return i
        i += 1
    return i


def leading_type(code, name_start):
    """The text of a `Name<...>` return type that ends right before name_start, or ''."""
    i = name_start - 1
    while i >= 0 and code[i].isspace():
        i -= 1
    if i < 0 or code[i] != ">":
        return ""
    depth = 0
    while i >= 0:
        if code[i] == ">":
            depth += 1
        elif code[i] == "<":
            depth -= 1
            if depth == 0:
                break
        elif code[i] in ";{}":
            return ""
        i -= 1
    head = re.search(r"(?:[A-Za-z_]\w*\s*::\s*)*[A-Za-z_]\w*\s*$", code[:i])
    return code[head.start():name_start] if head else ""


def enclosing_brace(code, index, partner):
    """The innermost '{' around index, or None."""
    depth = 0
    for i in range(index - 1, -1, -1):
        c = code[i]
        if c == "}":
            depth += 1
        elif c == "{":
            if depth == 0:
                return i
            depth -= 1
    return None


@dataclasses.dataclass
class Head:
    name: str
    open_paren: int
    close_paren: int
    return_type: str
    body: tuple
    member: object
    lambda_: bool
    in_class: bool


def heads(code, partner):
    """Every function or lambda head with a body, or a declaration whose return type is a task."""
    for q, c in enumerate(code):
        if c != "(" or q not in partner:
            continue
        p = partner[q]
        before = code[:q].rstrip()
        is_lambda = before.endswith("]")
        name = "lambda"
        name_start = q
        if not is_lambda:
            found = NAME_BEFORE.search(code, max(0, q - 300), q)
            if not found:
                continue
            name = re.sub(r"\s+", "", found.group(0))
            if name.split("::")[-1] in NOT_A_FUNCTION:
                continue
            name_start = found.start()
            # A call, not a declaration: `x.f(`, `p->f(`, `= f(`, `a ? f(`.
            if code[:name_start].rstrip().endswith(CALL_CONTEXT):
                continue
        i = p + 1
        while True:
            spec = SPECIFIER.match(code, i)
            if not spec or spec.end() == i:
                break
            i = spec.end()
        trailing = ""
        rest = code[i:].lstrip()
        if rest.startswith("->"):
            start = code.index("->", i) + 2
            end = trailing_type_end(code, start, partner)
            trailing = code[start:end].strip()
            i = end
        while True:
            spec = re.compile(r"\s*(?:override|final)\b").match(code, i)
            if not spec:
                break
            i = spec.end()
        rest = code[i:].lstrip()
        end_at = len(code) - len(rest)
        body = None
        if rest.startswith("{"):
            body = (end_at, partner.get(end_at, len(code)))
        elif is_lambda or not rest.startswith((";", "=")):
            continue
        return_type = trailing or ("" if is_lambda else leading_type(code, name_start))
        if body is None and not TASK_TYPE.search(return_type):
            continue
        brace = enclosing_brace(code, name_start, partner)
        in_class = not is_lambda and brace is not None and CLASS_HEAD.search(code[max(0, brace - 400):brace])
        is_static = re.search(r"\bstatic\b[^;{}]*$", code[max(0, name_start - 200):name_start]) is not None
        # Outside its class a member's definition is named `Class::f` (classes are capitalised,
        # namespaces are not).
        qualifier = name.rsplit("::", 1)[0].rsplit("::", 1)[-1] if "::" in name else ""
        member = (not is_static) if in_class else (None if qualifier[:1].isupper() else False)
        yield Head(name, q, p, return_type, body, member, is_lambda, bool(in_class))


def coroutines(text):
    """The coroutines declared or defined in a source text, in order."""
    code = strip_comments_and_literals(text)
    partner = matching_brackets(code)
    found = list(heads(code, partner))
    with_body = sorted((h for h in found if h.body), key=lambda h: h.body[0])
    by_body = set()
    for keyword in COROUTINE_KEYWORD.finditer(code):
        innermost = None
        for head in with_body:
            if head.body[0] > keyword.start():
                break
            if head.body[1] > keyword.start():
                innermost = head
        if innermost is not None:
            by_body.add(innermost.open_paren)
    for head in found:
        # A definition is a coroutine by its body (a plain function may hand out a task it made).
        # A member's declaration is one by the task it promises: an interface's implementations
        # keep its parameters, and the declaration tells a member from a static. A free
        # function's declaration waits for its definition.
        if head.body:
            if head.open_paren not in by_body:
                continue
        elif not (head.in_class and TASK_TYPE.search(head.return_type)):
            continue
        parameters = [parameter(t) for t in split_top_level(code[head.open_paren + 1:head.close_paren], ",")]
        if len(parameters) == 1 and parameters[0].text == "void":
            parameters = []
        yield Coroutine(head.name, code.count("\n", 0, head.open_paren) + 1, parameters,
                        GUARDED_TYPE.search(head.return_type) is not None, head.member, head.lambda_)
