#pragma once

class CRowListView;
class QTreeView;

// Gives each column of a list that cuts its values ("...") or its header the
// room it needs, as far as the list has it: the width beside its last column
// first, then what the other columns have beyond their own values and
// header. A column never gives up room its values or its header need. In a
// list of rows only the rows in sight are measured, so that a long list costs
// no more than a short one; a tree view measures as Qt does, the rows in
// sight and those around them, a thousand at most.
void giveColumnsTheirRoom(CRowListView& list);
void giveColumnsTheirRoom(QTreeView& list);

// Columns wider together than the list give up what they have beyond their
// header's need, each in proportion to it, until every header is in sight
// from the list's left edge, or each is down to its header's need; the list
// then shows its left edge.
void keepHeadersInSight(CRowListView& list);
