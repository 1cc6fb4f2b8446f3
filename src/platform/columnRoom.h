#pragma once

class QTreeView;

// Gives each column of a list that cuts its values ("...") the room it
// needs, as far as the list has it: the width beside its last column first,
// then what the other columns have beyond their own values. A column never
// gives up room its values need. Only the rows in sight are measured (a
// thousand at most), so a long list costs no more than a short one.
void giveColumnsTheirRoom(QTreeView& list);
