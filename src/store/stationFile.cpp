#include "store/stationFile.h"

#include "foundation/jhashIterator.h"
#include "foundation/messageBoxes.h"
#include "foundation/textEncodings.h"
#include "store/CObjectFile.h"
#include "store/gloadProgress.h"
#include "store/gobjectType.h"
#include "store/gstationState.h"
#include "store/gtitledObject.h"
#include "store/jhashDatabaseTable.h"
#include "store/stationFileEvents.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr int loadErrorTextBase = 20099;
constexpr int onLineOfFile = 20100;
constexpr int readErrorText = 10066;

// Walks the registry in its order, calling f for every type.
template <class F>
void forEachType(F&& f)
{
    jhashTypedIterator<gobjectType> it(objectTypeRegistry());
    gobjectType* type = nullptr;
    while (it.get(type))
        f(*type);
}

gtitledObject* titledEntry(jhashObject* entry)
{
    return static_cast<gtitledObject*>(static_cast<jhashDatabaseObject*>(entry));
}

// The first position from at whose byte is not one of those skipped; npos
// when there is none. A loop: the standard search calls memchr for every
// byte it passes.
template <class Skipped>
size_t skipWhile(std::string_view text, size_t at, Skipped&& skipped)
{
    while (at < text.size() && skipped(text[at]))
        ++at;
    return at < text.size() ? at : std::string_view::npos;
}

bool isTabOrSpace(char c) noexcept { return c == '\t' || c == ' '; }

// Where the next object's header starts in the bytes ahead, from the start
// of a line inside the object before it or the end of its header line; npos
// when that object's "END" and the header do not both lie in them. Objects
// close with "END" at the start of a line, and blank lines may follow it.
// Each line passed on the way goes to eachLine, without its line feed.
// lineFeed(from, end) gives the first LF in [from, end), null when none.
template <class LineFeed, class Line>
size_t headerAfterEnd(std::string_view text, size_t from, LineFeed&& lineFeed, Line&& eachLine)
{
    const char* p = text.data() + from;
    const char* end = text.data() + text.size();
    // Line start to line start: only the first bytes of a line are compared.
    while (end - p < 4 || p[0] != 'E' || p[1] != 'N' || p[2] != 'D' || (p[3] != '\r' && p[3] != '\n')) {
        const char* lf = lineFeed(p, end);
        if (!lf)
            return std::string_view::npos;
        eachLine(std::string_view(p, static_cast<size_t>(lf - p)));
        p = lf + 1;
    }
    return skipWhile(text, static_cast<size_t>(p + 3 - text.data()), [](char c) { return c == '\r' || c == '\n'; });
}

template <class LineFeed>
size_t headerAfterEnd(std::string_view text, size_t from, LineFeed&& lineFeed)
{
    return headerAfterEnd(text, from, lineFeed, [](std::string_view) {});
}

// The keyword and tag of the header line that starts at at, when its line
// end lies in the text; the tag as it stands, quotes and all. past: where
// the line ends. One pass over the line: the header is looked at for every
// object read.
bool headerAt(std::string_view text, size_t at, gstrSlice& keyword, gstrSlice& tag, size_t& past)
{
    constexpr size_t none = std::string_view::npos;
    size_t space = none; // the first blank
    size_t first = none; // the tag's first byte
    size_t last = 0;     // one past its last byte other than a blank or tab
    size_t i = at;
    for (; i < text.size() && text[i] != '\r' && text[i] != '\n'; ++i) {
        char c = text[i];
        if (space == none) {
            if (c == ' ')
                space = i;
            continue;
        }
        if (c == ' ' || c == '\t')
            continue;
        if (first == none)
            first = i;
        last = i + 1;
    }
    if (i >= text.size() || first == none)
        return false;
    keyword = gstrSlice(text.data() + at, static_cast<int32_t>(space - at));
    tag = gstrSlice(text.data() + first, static_cast<int32_t>(last - first));
    past = i;
    return true;
}

// The value of the line when it is the keyword's field, written as a bare
// value. Fields are indented and their keywords are matched ignoring letter
// case, as the reader does.
bool fieldValue(std::string_view line, const gstrSlice& keyword, gstrSlice& value)
{
    auto length = static_cast<size_t>(keyword.length());
    size_t start = skipWhile(line, 0, isTabOrSpace);
    if (start == std::string_view::npos || line.size() - start <= length)
        return false;
    char after = line[start + length];
    if ((after != '\t' && after != ' ') || gstrSlice(line.data() + start, keyword.length()).compareNoCase(keyword) != 0)
        return false;
    size_t first = skipWhile(line, start + length, isTabOrSpace);
    size_t end = line.size();
    while (end > start && (isTabOrSpace(line[end - 1]) || line[end - 1] == '\r'))
        --end;
    if (first == std::string_view::npos || end <= first)
        return false;
    value = gstrSlice(line.data() + first, static_cast<int32_t>(end - first));
    return gstr::isBareValue(value);
}

// The value of the line being read, as the objects receive it. Its buffer is
// kept from line to line and grows to the longest value, so that reading a
// line allocates nothing. An object may take the buffer or change the text:
// the string then no longer holds the buffer with the length it was left
// with, and the next line gets a new buffer. A value longer than the file's
// read block comes in a text of its own, which becomes the buffer: a long
// line is held once.
class lineValue : public gstr {
public:
    void take(const gstrSlice& text, CObjectFile& file)
    {
        int32_t n = text.length();
        if (file.handOver(text, *this)) {
            room_ = n;
            kept_ = ptr_;
            keptLength_ = n;
            return;
        }
        if (!ptr_ || ptr_ != kept_ || len_ != keptLength_ || n > room_) {
            room_ = std::max(n, smallestRoom);
            gstr fresh(room_);
            adopt(fresh);
        }
        char* p = getBuffer();
        std::memcpy(p, text.data(), static_cast<size_t>(n));
        p[n] = '\0';
        len_ = n;
        kept_ = ptr_;
        keptLength_ = n;
    }

private:
    static constexpr int32_t smallestRoom = 256;

    const char* kept_ = nullptr;
    int32_t keptLength_ = 0;
    int32_t room_ = 0;
};

// One read of a file, line by line: an object's header line, then its field
// lines until it accepts its "END".
class stationReader {
public:
    stationReader(CObjectFile& file, bool libraryMode, bool intoLibrary)
        : file_(file), libraryMode_(libraryMode), intoLibrary_(intoLibrary), progress_(loadProgress())
    {
    }

    int read()
    {
        if (progress_)
            progress_->setRange(file_.getLength());
        for (;;) {
            nextLine();
            gstrSlice token = file_.readTokenSlice();
            if (token.isNull()) {
                report(true);
                return gloadError::none;
            }
            if (token.isEmpty() || token[0] == '#') {
                file_.skipLine();
                continue;
            }
            gtitledObject* object = nullptr;
            if (int error = readHeader(token, object))
                return error;
            if (int error = readFields(*object))
                return error;
        }
    }

    int line() const noexcept { return line_; }

private:
    void nextLine()
    {
        ++line_;
        report(false);
    }

    // The position goes to the progress where it asked for it next, and at
    // the end of the file, once each.
    void report(bool atEnd)
    {
        if (!progress_)
            return;
        int64_t at = file_.getPosition();
        if ((at < nextReport_ && !atEnd) || at == reported_)
            return;
        reported_ = at;
        nextReport_ = progress_->setPosition(at);
    }

    int readHeader(const gstrSlice& keyword, gtitledObject*& object)
    {
        const gobjectType* type = objectTypeRegistry().find(keyword);
        if (!type)
            return gloadError::unknownObjectType;
        if (libraryMode_ && !type->allowedInLibrary())
            return gloadError::typeNotInLibrary;
        gstrSlice rest = file_.readValueSlice();
        if (rest.isNull() || rest.isEmpty())
            return gloadError::missingObjectName;
        if (file_.cutShort(rest))
            return gloadError::invalidObjectName;
        gstrSlice tag = rest;
        if (!gstr::isBareValue(rest)) {
            gstr text(rest);
            if (!tag_.parseValue(text.data()) || tag_.isEmpty())
                return gloadError::invalidObjectName;
            tag = tag_;
        }
        object = type->defineObject(tag, intoLibrary_);
        if (!object)
            return gloadError::objectExists;
        if (object->getObjectType() != type)
            return gloadError::registerKindDiffers;
        fetchAhead();
        return gloadError::none;
    }

    // What looks through the lines of an object ahead, of the type, for its
    // reference to another object, which it will look up when they are read:
    // that object's index slot starts coming now.
    auto referenceFetcher(const gobjectType& type) const
    {
        const jhashDatabaseTable* target = intoLibrary_ ? nullptr : type.referenceTable();
        return [target, keyword = type.referenceKeyword()](std::string_view line) {
            gstrSlice value;
            if (target && fieldValue(line, keyword, value))
                target->prefetch(value);
        };
    }

    // The type of a header read ahead, null when it names none. Headers of
    // one keyword mostly follow each other.
    const gobjectType* typeAhead(const gstrSlice& keyword)
    {
        if (!typeAhead_ || keyword.compareNoCase(typeAhead_->keyword()) != 0)
            typeAhead_ = objectTypeRegistry().find(keyword);
        return typeAhead_;
    }

    // The table a header read ahead is looked up in, null when none.
    const jhashDatabaseTable* tableAhead(const gstrSlice& keyword)
    {
        const gobjectType* type = typeAhead(keyword);
        if (!type)
            return nullptr;
        return intoLibrary_ ? type->libraryTable() : &type->stationTable();
    }

    // In a large station the lookup of an object's tag waits on memory, and
    // so does a placeholder that a reference made long before, when the
    // object's fields are read into it. The next two headers are most often
    // a few hundred bytes ahead: the index slot of the second starts coming
    // now, and the first, whose slot came while the object before this one
    // was read, is looked up and its entry fetched, and so is the slot of the
    // object its reference field names. Each is looked up in the table of its
    // own type: registers of different classes follow each other in one
    // table. Where the second starts is kept, so that each object's lines
    // are searched for their "END" once.
    void fetchAhead()
    {
        constexpr int32_t reach = 2048;
        std::string_view ahead = file_.peekInBlock(reach).view();
        auto lineFeed = [this](const char* from, const char* end) { return file_.lineFeedInPeek(from, end); };
        int64_t here = file_.getPosition();
        size_t next = knownHeader_ > here && knownHeader_ - here < static_cast<int64_t>(ahead.size())
                          ? static_cast<size_t>(knownHeader_ - here)
                          : headerAfterEnd(ahead, 0, lineFeed);
        knownHeader_ = -1;
        gstrSlice keyword;
        gstrSlice tag;
        size_t past = 0;
        if (!headerAt(ahead, next, keyword, tag, past))
            return;
        const jhashDatabaseTable* table = tableAhead(keyword);
        if (table)
            table->prefetchEntry(tag);
        size_t after = table ? headerAfterEnd(ahead, past, lineFeed, referenceFetcher(*typeAhead_))
                             : headerAfterEnd(ahead, past, lineFeed);
        if (!headerAt(ahead, after, keyword, tag, past))
            return;
        knownHeader_ = here + static_cast<int64_t>(after);
        if (const jhashDatabaseTable* second = tableAhead(keyword))
            second->prefetch(tag);
    }

    int readFields(gtitledObject& object)
    {
        int token = 0;
        gstrSlice line;
        for (;;) {
            nextLine();
            switch (readKeywordLineSlice(file_, token, line)) {
            case 0: break;                               // a keyword line
            case 1: return gloadError::missingEnd;       // the end of the file
            case 2: continue;                            // empty or comment
            default: return gloadError::unknownField;    // no keyword
            }
            // Values are read further as C text, which would end at a NUL
            // byte and silently keep only what comes before it; a line too
            // long to hold would lose its end.
            if (file_.cutShort(line))
                return gloadError::invalidFieldValue;
            value_.take(line, file_);
            gstr& value = value_;
            switch (object.loadLine(token, value)) {
            case gload::finished: return gloadError::none;
            case gload::unknownKeyword: return gloadError::unknownField;
            case gload::invalidValue:
                return value.isEmpty() ? gloadError::missingFieldValue : gloadError::invalidFieldValue;
            case gload::alreadyLoaded: return gloadError::fieldLoadedTwice;
            case gload::incomplete: return gloadError::incompleteObject;
            default: continue;
            }
        }
    }

    CObjectFile& file_;
    bool libraryMode_;
    bool intoLibrary_;
    gloadProgress* progress_;
    int64_t nextReport_ = 0;
    int64_t reported_ = -1;
    int line_ = 0;
    int64_t knownHeader_ = -1; // the file position of a header found ahead
    const gobjectType* typeAhead_ = nullptr;
    gstr tag_; // a header's tag when it had to be parsed
    lineValue value_;
};

// The message of the objects referred to and never defined: one line for
// each name, which may be as long as the line that named it.
gstr undefinedObjectsText(bool intoLibrary)
{
    gstr text;
    text.loadString(loadErrorTextBase + gloadError::undefinedObjects);
    listUndefinedObjects(text, intoLibrary);
    return text;
}

// A library read for import leaves the open station's screens and drawing
// defaults as they are.
void finishLoad(bool intoLibrary)
{
    stationState().open = 1;
    if (intoLibrary)
        return;
    announceStationFileStep(&stationFileListener::afterStationLoad);
}

// A read error looks like the end of the file to the line reader; without
// this check a station cut short by a failing disk would load as complete.
// A read that found no memory for its bytes is a load without the memory.
int reportReadError(CObjectFile& file)
{
    if (file.error() == ENOMEM)
        return gloadError::outOfMemory;
    gstr text;
    text.loadString(readErrorText);
    text.replaceAll("%1", pathAsText(file.getFilePath()), false, true);
    file.close();
    warningBox(text, readErrorText);
    return gloadError::notOpened;
}

// Reads the objects; the reader, with the longest value it held, is gone
// once this answers.
int readObjects(CObjectFile& file, bool libraryMode, bool intoLibrary, int& line)
{
    stationReader reader(file, libraryMode, intoLibrary);
    int error = reader.read();
    line = reader.line();
    return error;
}

// The objects referred to and never defined are told of once the tables are
// emptied (undefined holds the message): each name would otherwise be held
// twice while the user reads it, in its placeholder and in the message.
int readStation(CObjectFile& file, bool libraryMode, bool intoLibrary, gstr& undefined)
{
    int line = 0;
    int error = readObjects(file, libraryMode, intoLibrary, line);
    if (file.failed())
        return reportReadError(file);
    if (error) {
        gstr suffix;
        suffix.format(onLineOfFile, line, pathAsText(file.getFilePath()));
        file.close();
        return reportLoadError(error, suffix);
    }
    file.close();
    if (stationState().unresolved != 0) {
        undefined = undefinedObjectsText(intoLibrary);
        return gloadError::undefinedObjects;
    }
    finishLoad(intoLibrary);
    return gloadError::none;
}

// Reads the file. A read that fails closes it and empties the tables read
// into, and only then shows the message of undefined objects. A want of
// memory anywhere in it answers outOfMemory, the open flag as it was, and
// leaves that message to the caller.
int readOrEmpty(CObjectFile& file, bool libraryMode, bool intoLibrary)
{
    gstationState& state = stationState();
    int wasOpen = state.open;
    gstr undefined;
    int result = gloadError::outOfMemory;
    try {
        result = readStation(file, libraryMode, intoLibrary, undefined);
    } catch (const std::bad_alloc&) {
        state.open = wasOpen;
    }
    if (result == gloadError::none)
        return result;
    file.close();
    clearObjectDatabase(intoLibrary);
    if (result != gloadError::undefinedObjects)
        return result;
    try {
        warningBox(undefined, loadErrorTextBase + gloadError::undefinedObjects);
        return result;
    } catch (const std::bad_alloc&) {
        return gloadError::outOfMemory;
    }
}

// Walks a table's entries in its order with two entries of lookahead: the
// entry two ahead is fetched into the cache, and the tag and title texts of
// the next one, so that in a large station the writer does not wait on
// memory for each object in turn.
class prefetchingWalk {
public:
    explicit prefetchingWalk(const jhashTable& table) : it_(table)
    {
        if (it_.get(ahead_[0]))
            it_.get(ahead_[1]);
        fetch(ahead_[0]);
        fetchTexts(ahead_[0]);
        fetch(ahead_[1]);
    }

    gtitledObject* next()
    {
        jhashObject* entry = ahead_[0];
        if (!entry)
            return nullptr;
        ahead_[0] = ahead_[1];
        ahead_[1] = nullptr;
        if (ahead_[0])
            it_.get(ahead_[1]);
        fetch(ahead_[1]);
        fetchTexts(ahead_[0]);
        return titledEntry(entry);
    }

private:
    static void fetch(const void* p)
    {
        if (p)
            __builtin_prefetch(p);
    }
    static void fetchTexts(jhashObject* entry)
    {
        if (!entry)
            return;
        const gtitledObject* object = titledEntry(entry);
        fetch(object->getTag().data());
        fetch(object->getTitle(false).data());
    }

    jhashIterator it_;
    jhashObject* ahead_[2] = {};
};

// The objects of the types that share one station table (the register
// kinds), each type's in the table's order. A large station's shared table
// is walked once for all of them instead of once a type, so each object is
// fetched from memory once. A table is split only the first time one of its
// types is asked for: a type without objects has no list after the split,
// and walking the table again for it would list the other types' objects
// twice.
class sharedTableObjects {
public:
    const std::vector<gtitledObject*>& of(const gobjectType& type)
    {
        const jhashTable& table = type.stationTable();
        if (split_.insert(&table).second)
            split(table);
        auto found = byType_.find(&type);
        return found == byType_.end() ? none_ : found->second;
    }

private:
    // Each object's type is asked of it sixteen entries after it was
    // fetched, and consecutive objects are mostly of one type.
    void split(const jhashTable& table)
    {
        constexpr size_t ahead = 16;
        std::vector<jhashObject*> entries = table.entriesInWalkOrder();
        const gobjectType* type = nullptr;
        std::vector<gtitledObject*>* list = nullptr;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (i + ahead < entries.size())
                __builtin_prefetch(entries[i + ahead]);
            gtitledObject* object = titledEntry(entries[i]);
            if (object->getObjectType() != type) {
                type = object->getObjectType();
                list = &byType_[type];
            }
            list->push_back(object);
        }
    }

    std::unordered_set<const jhashTable*> split_;
    std::unordered_map<const gobjectType*, std::vector<gtitledObject*>> byType_;
    const std::vector<gtitledObject*> none_{};
};

void writeObject(CObjectFile& file, gtitledObject& object)
{
    object.writeEmbedded(file, 0);
    file.newLine();
}

// Writes the objects listed. They lie all over memory (the table's order is
// its buckets'), so each is fetched well ahead, sixteen objects before it
// is written, and its texts eight before, once it is at hand: the reads of
// many overlap.
void writeListed(CObjectFile& file, const std::vector<gtitledObject*>& objects)
{
    constexpr size_t ahead = 16;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (i + ahead < objects.size()) {
            const char* next = reinterpret_cast<const char*>(objects[i + ahead]);
            __builtin_prefetch(next);
            __builtin_prefetch(next + 64);
        }
        if (i + ahead / 2 < objects.size()) {
            __builtin_prefetch(objects[i + ahead / 2]->getTag().data());
            __builtin_prefetch(objects[i + ahead / 2]->getTitle(false).data());
        }
        writeObject(file, *objects[i]);
    }
}

bool tableIsShared(const gobjectType& type)
{
    bool shared = type.sharesTable();
    forEachType([&](const gobjectType& other) {
        if (other.sharesTable() && &other.stationTable() == &type.stationTable())
            shared = true;
    });
    return shared;
}

void writeObjects(CObjectFile& file, bool driversOnly)
{
    sharedTableObjects shared;
    forEachType([&](const gobjectType& type) {
        if (driversOnly && !type.allowedInLibrary())
            return;
        if (tableIsShared(type)) {
            writeListed(file, shared.of(type));
            return;
        }
        prefetchingWalk walk(type.stationTable());
        while (gtitledObject* object = walk.next()) {
            if (object->getObjectType() == &type)
                writeObject(file, *object);
        }
    });
}

bool writeAll(CObjectFile& file, bool driversOnly)
{
    file.writeBanner();
    writeObjects(file, driversOnly);
    return file.close();
}

// The images entered for the save leave the station again whatever ends
// the write, a want of memory while they are entered too.
bool writeWholeStation(CObjectFile& file)
{
    bool written = false;
    try {
        announceStationFileStep(&stationFileListener::beforeStationSave);
        written = writeAll(file, false);
    } catch (...) {
        announceStationFileStep(&stationFileListener::afterStationSave);
        throw;
    }
    if (written)
        stationState().modified = 0;
    announceStationFileStep(&stationFileListener::afterStationSave);
    return written;
}

int writeStationFile(CObjectFile& file, bool driversOnly, int* error)
{
    bool written = driversOnly ? writeAll(file, true) : writeWholeStation(file);
    if (written)
        return gsaveError::none;
    if (error)
        *error = file.error();
    return gsaveError::writeFailed;
}

bool endsWithNoCase(const gstrSlice& text, const gstrSlice& ending)
{
    if (text.length() < ending.length())
        return false;
    return gstrSlice(text.at(text.length() - ending.length()), ending.length()).compareNoCase(ending) == 0;
}

} // namespace

int loadObjectFile(const gstrSlice& path, bool libraryMode, bool intoLibrary)
{
    gstationState& state = stationState();
    if (!intoLibrary)
        state.modified = 0;
    CObjectFile file;
    if (!file.open(path, CObjectFile::modeRead, false))
        return gloadError::notOpened;
    state.unresolved = 0;
    int result = readOrEmpty(file, libraryMode, intoLibrary);
    if (result == gloadError::outOfMemory)
        tellOfWantOfMemory();
    return result;
}

int saveObjectFile(const gstrSlice& path, bool driversOnly, int* error)
{
    CObjectFile file;
    if (!file.open(path, CObjectFile::modeWrite, false)) {
        if (error)
            *error = file.error();
        return gsaveError::notOpened;
    }
    return writeStationFile(file, driversOnly, error);
}

int saveObjectFileInto(int fd, const gstrSlice& path, bool driversOnly, int* error)
{
    CObjectFile file;
    file.openWriting(fd, path);
    return writeStationFile(file, driversOnly, error);
}

void clearObjectDatabase(bool library)
{
    forEachType([&](const gobjectType& type) {
        if (type.sharesTable())
            return;
        if (!library) {
            type.stationTable().deleteAllInMemoryOrder();
            return;
        }
        if (jhashDatabaseTable* table = type.libraryTable())
            table->deleteAll();
    });
    if (!library)
        announceStationFileStep(&stationFileListener::afterStationClear);
}

void closeObjectDatabase()
{
    announceStationFileStep(&stationFileListener::beforeStationClose);
    stationState().open = 0;
    clearObjectDatabase(false);
}

int reportLoadError(int code, const gstrSlice& suffix)
{
    gstr text;
    text.loadString(loadErrorTextBase + code);
    text.append(suffix);
    warningBox(text, loadErrorTextBase + code);
    return code;
}

bool isLibraryFileName(const gstrSlice& path)
{
    return endsWithNoCase(path, ".kdl") || endsWithNoCase(path, ".korvel-drivers");
}
