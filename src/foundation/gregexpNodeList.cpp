/*
 * Compiles, prints, copies, compares and matches the alternatives that make up a whole pattern or
 * a parenthesised group. parseAlternatives reads one chain per '|' through parseChain, which has
 * makeNode pick a node by its first byte and lets that node read itself; a group comes back into
 * parseAlternatives through parse, so nesting is recursion. The minimum length, node count and
 * first bytes are worked out in that pass and travel with the chains when these are taken, copied
 * or cleared. In reading mode the nodes are printed to syntax.reading and no chains are kept.
 */
#include "foundation/gregexpNodeList.h"

#include "foundation/gregexpSearch.h"

#include <algorithm>

// Runs the alternatives as a one-part anchored search in shortest mode. The part has index 0, so
// bounds[1] is where it ends, and that is the end of one repetition.
const char* gregexpNodeList::matchOne(const char* pos, const char* end) const
{
    gregexpSequence sequence;
    sequence.reset(1);
    sequence.add(0, *this, minLength_);
    const char* bounds[2] = {nullptr, nullptr};
    if (!gregexpSearch::run(sequence, pos, static_cast<int32_t>(end - pos), true, gregexpMode::shortest, bounds))
        return nullptr;
    return bounds[1];
}

const char* gregexpNodeList::parse(const char* cursor, gregexpSyntax& syntax, int32_t& unitLength)
{
    if (syntax.depth >= maxDepth)
        return nullptr;
    // The depth counts the groups open around the contents, so it must drop back before the
    // quantifier and the next siblings are read, on failure too.
    ++syntax.depth;
    const char* p = parseAlternatives(cursor + 1, syntax, false);
    --syntax.depth;
    if (!p || *p != ')')
        return nullptr;
    unitLength = minLength_;
    return p + 1;
}

const char* gregexpNodeList::parseAlternatives(const char* cursor, gregexpSyntax& syntax, bool allowZeroLength)
{
    clearAlternatives();
    // Starting at the ceiling does not distort the minimum, since parseChain refuses a longer
    // chain: lengths 3 and 2 leave 2.
    int64_t smallest = maxMinLength;
    const char* p = cursor;
    for (bool first = true;; first = false) {
        std::unique_ptr<gregexpNode> head;
        int64_t length = 0;
        p = parseChain(p, syntax, first && syntax.depth == 0, head, length, nodeCount_);
        // An empty alternative fails in parseChain either way; allowZeroLength only admits chains
        // whose nodes may all repeat zero times.
        if (!p || (length == 0 && !allowZeroLength))
            return nullptr;
        smallest = std::min(smallest, length);
        if (head)
            alternatives_.push_back(std::move(head));
        if (*p != '|')
            break;
        if (syntax.reading)
            syntax.reading->text += '|';
        ++p;
    }
    minLength_ = static_cast<int32_t>(smallest);
    if (!syntax.reading)
        findFirstBytes();
    return p;
}

void gregexpNodeList::findFirstBytes()
{
    firstBytes_.clear();
    if (minLength_ == 0) {
        firstBytes_.invert();
        return;
    }
    // Every repetition takes a byte, so a match starts in the first node that
    // must repeat or in one of the optional nodes before it.
    for (const auto& chain : alternatives_) {
        // With an optional x, a required y and then z, the set gets x and y and the walk stops
        // before z. A nonzero minimum length means that each chain has such a required node.
        for (const gregexpNode* node = chain.get(); node; node = node->next()) {
            node->addFirstBytes(firstBytes_);
            if (node->minRepeat() > 0)
                break;
        }
    }
}

std::unique_ptr<gregexpNode> gregexpNodeList::makeNode(char c, const gregexpSyntax& syntax)
{
    switch (c) {
    case '(':
        return std::make_unique<gregexpNodeList>();
    case '[':
        return std::make_unique<gregexpSetNode>();
    case '*': case '+': case '?':
        return nullptr; // nothing to repeat
    case '{':
        if (!syntax.bracesLiteral)
            return nullptr;
        return std::make_unique<gregexpLiteralNode>();
    default:
        if (gregexpClassNode::codeOf(c) >= 0)
            return std::make_unique<gregexpClassNode>();
        return std::make_unique<gregexpLiteralNode>();
    }
}

const char* gregexpNodeList::parseChain(const char* cursor, gregexpSyntax& syntax, bool opensPattern,
                                        std::unique_ptr<gregexpNode>& head, int64_t& minLength, int32_t& nodeCount)
{
    const char* p = cursor;
    gregexpNode* tail = nullptr;
    bool any = false;
    while (*p != ')' && *p != '|' && !syntax.endsPattern(*p)) {
        std::unique_ptr<gregexpNode> node = makeNode(*p, syntax);
        if (!node)
            return nullptr;
        // The parenthesis goes out before parse, because the group's contents are printed while
        // they are read.
        if (syntax.reading && node->kind() == Kind::group)
            syntax.reading->text += '(';
        int32_t unitLength = 0;
        p = node->parse(p, syntax, unitLength);
        if (p)
            p = node->parseQuantifier(p, syntax);
        if (!p)
            return nullptr;
        // Only a bare literal made of trailing blanks comes out empty; the
        // blanks were never part of the value.
        if (unitLength == 0)
            continue;
        // A unit of 3 bytes repeated at least 4 times adds 12. Both factors are below 2^31 and the
        // sum so far is at most maxMinLength, so 64 bits hold the result until the limit is
        // tested.
        minLength += static_cast<int64_t>(node->minRepeat()) * unitLength;
        if (minLength > maxMinLength)
            return nullptr;
        ++nodeCount;
        if (node->kind() == Kind::group)
            nodeCount += static_cast<const gregexpNodeList&>(*node).nodeCount_;
        bool isFirst = opensPattern && !any;
        any = true;
        if (syntax.reading) {
            syntax.reading->add(*node, isFirst, syntax.depth);
            continue;
        }
        gregexpNode* added = node.get();
        if (tail)
            tail->setNext(std::move(node));
        else
            head = std::move(node);
        tail = added;
    }
    return any ? p : nullptr;
}

// The parentheses stand between the contents and both ends of the value, so no node inside a group
// counts as first or last.
bool gregexpNodeList::needsQuotes(bool, bool) const { return alternativesNeedQuotes(false); }

bool gregexpNodeList::alternativesNeedQuotes(bool topLevel) const
{
    for (size_t a = 0; a < alternatives_.size(); ++a) {
        bool isLast = topLevel && a + 1 == alternatives_.size();
        for (const gregexpNode* node = alternatives_[a].get(); node; node = node->next()) {
            bool isFirst = topLevel && a == 0 && node == alternatives_[a].get();
            if (node->needsQuotes(isFirst, isLast))
                return true;
        }
    }
    return false;
}

void gregexpNodeList::print(std::string& out, bool escaped, bool raw) const
{
    out += '(';
    printAlternatives(out, escaped, raw);
    out += ')';
}

void gregexpNodeList::printAlternatives(std::string& out, bool escaped, bool raw) const
{
    for (size_t a = 0; a < alternatives_.size(); ++a) {
        if (a > 0)
            out += '|';
        for (const gregexpNode* node = alternatives_[a].get(); node; node = node->next()) {
            node->print(out, escaped, raw);
            node->printQuantifier(out);
        }
    }
}

void gregexpNodeList::clearAlternatives()
{
    alternatives_.clear();
    minLength_ = 0;
    nodeCount_ = 0;
    firstBytes_.clear();
}

void gregexpNodeList::takeAlternatives(gregexpNodeList& other)
{
    // The counts must be read before other is cleared, and other has to be a different list.
    alternatives_ = std::move(other.alternatives_);
    minLength_ = other.minLength_;
    nodeCount_ = other.nodeCount_;
    firstBytes_ = other.firstBytes_;
    other.clearAlternatives();
}

void gregexpNodeList::copyAlternatives(const gregexpNodeList& other)
{
    // The copies are complete before the old chains go, so a failing allocation leaves this list
    // as it was.
    std::vector<std::unique_ptr<gregexpNode>> copies;
    copies.reserve(other.alternatives_.size());
    for (const auto& chain : other.alternatives_)
        copies.push_back(chain->clone());
    alternatives_ = std::move(copies);
    minLength_ = other.minLength_;
    nodeCount_ = other.nodeCount_;
    firstBytes_ = other.firstBytes_;
}

bool gregexpNodeList::sameAlternatives(const gregexpNodeList& other) const
{
    if (alternatives_.size() != other.alternatives_.size())
        return false;
    // Order counts: the same alternatives in another order compare as different, because the first
    // one that matches wins.
    for (size_t a = 0; a < alternatives_.size(); ++a) {
        const gregexpNode* x = alternatives_[a].get();
        const gregexpNode* y = other.alternatives_[a].get();
        for (; x && y; x = x->next(), y = y->next()) {
            if (!x->sameNode(*y))
                return false;
        }
        if (x || y)
            return false;
    }
    return true;
}

std::unique_ptr<gregexpNode> gregexpNodeList::copyNode() const
{
    auto copy = std::unique_ptr<gregexpNodeList>(new gregexpNodeList(*this, 0));
    copy->copyAlternatives(*this);
    return copy;
}

bool gregexpNodeList::sameContents(const gregexpNode& other) const
{
    // The cast holds only when other is a group too, so the kinds must be compared first.
    return sameAlternatives(static_cast<const gregexpNodeList&>(other));
}
