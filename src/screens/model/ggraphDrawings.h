/*
 * Declares the screen objects that only show a fixed picture, all built on ggraphObject. An object
 * starts without geometry or style, gets them through loadField, through beginCreate and handle
 * moves, or from the copying constructor behind clone, and isComplete tells whether enough is
 * there. While it is edited, moveHandle and transform change the geometry and endGeometryChange
 * closes the step; recalcBounds works out the bounds separately from getFrame. Rectangle and
 * ellipse share one base class and differ in header, drawing and the test for a point inside.
 */
#pragma once

#include "screens/model/gfillInfo.h"
#include "screens/model/ggraphObject.h"
#include "screens/model/gimageReference.h"
#include "screens/model/glineInfo.h"
#include "screens/model/gshapeGeometry.h"
#include "screens/model/gtextInfo.h"

// A forward declaration is enough here, because the header passes gbitmap around only as a
// pointer.
class gbitmap;

// The static pictures of a screen: lines, splines, rectangles, ellipses,
// texts, images and 3D areas. Each is written as its keyword alone on the
// header line, then its fields, each only when set.

// LINE: POINTS and LINE_STYLE.
class ggraphLine final : public ggraphObject {
public:
    explicit ggraphLine(fscreen* screen) noexcept : ggraphObject(screen) {}
    // Takes the source's content shifted by dx and dy and places it on the given screen, which may
    // differ from the source's; clone builds on this.
    ggraphLine(const ggraphLine& source, int32_t dx, int32_t dy, fscreen* screen);

    const glineGeometry& geometry() const noexcept { return geometry_; }
    const glineInfo& getLine() const noexcept { return line_; }

    void writeHeader(CObjectFile& file, int indent) const override;
    void writeFields(CObjectFile& file, int indent) const override;
    gloadStatus loadField(int token, gstr& value) override;
    // Both parts are required: end points without a line style, or a style without end points,
    // leave the object incomplete.
    bool isComplete() const override { return geometry_.isSet() && line_.isSet(); }
    void draw(gdrawContext& dc) const override;
    void drawHandles(gdrawContext& dc, bool reshape) const override;
    void recalcBounds() override;
    int hitTest(int32_t x, int32_t y, bool reshape, bool bodyOnly) const override;
    // The end points are stored in a grect, so the same four numbers serve as the frame that a
    // group unites with those of its other members.
    grect getFrame() const override { return geometry_.rect; }
    void moveHandle(int code, int32_t dx, int32_t dy) override;
    // cx2 and cy2 are twice the centre, so a centre between two units stays exact: the middle of
    // 10 and 15 arrives as 25, not as a rounded 12. A group passes one such centre to its members
    // so that they turn together.
    void transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV) override;
    // Ends a run of moveHandle, transform or scaling calls. A group calls it on its members before
    // it reads their frames again, so the geometry must be final when it returns.
    void endGeometryChange() override;
    int beginCreate(int32_t x, int32_t y) override;
    // Overriding one overload hides the base's other setProperties overloads for callers holding a
    // ggraphLine. Through a ggraphObject reference, as a group calls it, they stay reachable.
    void setProperties(const gpropStatic& set, int id) override;
    void collectProperties(gdrawingProperties& record) const override;
    // The caller owns the returned object; a group adopts it through addMember and deletes it
    // later.
    ggraphObject* clone(int32_t dx, int32_t dy, fscreen* screen, bool linkReferences) const override;

private:
    glineGeometry geometry_;
    glineInfo line_;
};

// SPLINE: POINTS (two pairs of end point and control point) and LINE_STYLE.
class ggraphSpline final : public ggraphObject {
public:
    explicit ggraphSpline(fscreen* screen) noexcept : ggraphObject(screen) {}
    ggraphSpline(const ggraphSpline& source, int32_t dx, int32_t dy, fscreen* screen);

    const gsplineGeometry& geometry() const noexcept { return geometry_; }

    void writeHeader(CObjectFile& file, int indent) const override;
    void writeFields(CObjectFile& file, int indent) const override;
    gloadStatus loadField(int token, gstr& value) override;
    // A step after the fields are read, which the line does not need: a spline has control points
    // besides its end points.
    void afterLoad() override;
    bool isComplete() const override { return geometry_.isSet() && line_.isSet(); }
    void draw(gdrawContext& dc) const override;
    void drawHandles(gdrawContext& dc, bool reshape) const override;
    void recalcBounds() override;
    int hitTest(int32_t x, int32_t y, bool reshape, bool bodyOnly) const override;
    void getHandlePoint(int code, int32_t& x, int32_t& y) const override;
    // Worked out anew on each call from the curve and the current transform, so the frame follows
    // both; keep the result in a variable when it is needed several times.
    grect getFrame() const override { return geometry_.curveBox(getTransform()); }
    bool isInsideRect(const grect& rect) const override;
    void moveHandle(int code, int32_t dx, int32_t dy) override;
    void transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV) override;
    void endGeometryChange() override;
    int beginCreate(int32_t x, int32_t y) override;
    int endCreate(bool moved) override;
    int toolAfterCreate() const override { return 1; }
    void setProperties(const gpropStatic& set, int id) override;
    void collectProperties(gdrawingProperties& record) const override;
    ggraphObject* clone(int32_t dx, int32_t dy, fscreen* screen, bool linkReferences) const override;

private:
    gsplineGeometry geometry_;
    glineInfo line_;
};

// The rectangle and the ellipse inscribed in it: BOUNDS, LINE_STYLE,
// FILL_STYLE. With an EMPTY fill only the outline is hit.
class ggraphFilledShape : public ggraphObject {
public:
    // rect_ starts empty, so the shape counts as incomplete until it is given an extent.
    explicit ggraphFilledShape(fscreen* screen) noexcept : ggraphObject(screen) {}
    ggraphFilledShape(const ggraphFilledShape& source, int32_t dx, int32_t dy, fscreen* screen);

    const grect& rect() const noexcept { return rect_; }
    const glineInfo& getLine() const noexcept { return line_; }
    const gfillInfo& getFill() const noexcept { return fill_; }

    void writeFields(CObjectFile& file, int indent) const override;
    gloadStatus loadField(int token, gstr& value) override;
    // The fill must be set even where nothing is to be filled: an EMPTY fill is a set fill, a
    // missing one is not.
    bool isComplete() const override { return !rect_.isEmpty() && line_.isSet() && fill_.isSet(); }
    void recalcBounds() override;
    int hitTest(int32_t x, int32_t y, bool reshape, bool bodyOnly) const override;
    // Returns the stored rectangle without the transform, unlike the spline. A scale set by a
    // group therefore shows here only once the geometry change has been ended.
    grect getFrame() const override { return rect_; }
    // Changes rect_ alone. The bounds held by the base class keep their old value until
    // recalcBounds runs.
    void moveHandle(int code, int32_t dx, int32_t dy) override { rect_.moveHandle(code, dx, dy); }
    void transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV) override;
    void endGeometryChange() override;
    int beginCreate(int32_t x, int32_t y) override;
    void setProperties(const gpropStatic& set, int id) override;
    void collectProperties(gdrawingProperties& record) const override;

protected:
    // Whether the point lies inside the figure of the rectangle.
    virtual bool figureContains(const grect& r, int32_t x, int32_t y) const = 0;

    // The one geometry of both shapes; the ellipse has no centre or radii of its own, so moving a
    // handle or loading BOUNDS works the same for either.
    grect rect_;
    glineInfo line_;
    gfillInfo fill_;
};

// Adds no data to the base and inherits its constructors, including the one that copies with an
// offset. Only what depends on the figure is supplied here, and clone, which has to create the
// concrete type.
class ggraphRectangle final : public ggraphFilledShape {
public:
    using ggraphFilledShape::ggraphFilledShape;

    void writeHeader(CObjectFile& file, int indent) const override;
    void draw(gdrawContext& dc) const override;
    ggraphObject* clone(int32_t dx, int32_t dy, fscreen* screen, bool linkReferences) const override;

private:
    // Tests the rectangle passed in, not rect_, so the base can ask about a different one than it
    // stores.
    bool figureContains(const grect& r, int32_t x, int32_t y) const override { return r.contains(x, y); }
};

// Stored and edited exactly like the rectangle, but points near the corners of its box lie outside
// the figure. In a box from 0,0 to 100,50 the point 2,2 is within the rectangle and not within the
// ellipse.
class ggraphEllipse final : public ggraphFilledShape {
public:
    using ggraphFilledShape::ggraphFilledShape;

    void writeHeader(CObjectFile& file, int indent) const override;
    void draw(gdrawContext& dc) const override;
    ggraphObject* clone(int32_t dx, int32_t dy, fscreen* screen, bool linkReferences) const override;

private:
    bool figureContains(const grect& r, int32_t x, int32_t y) const override { return r.ellipseContains(x, y); }
};

// TEXT: the text, its BOUNDS box and STYLE. The text is never rotated or
// mirrored: its box follows with its centre.
class ggraphText final : public ggraphObject {
public:
    explicit ggraphText(fscreen* screen) noexcept : ggraphObject(screen) {}
    ggraphText(const ggraphText& source, int32_t dx, int32_t dy, fscreen* screen);

    const gstr& getText() const noexcept { return text_; }
    const gtextInfo& getStyle() const noexcept { return style_; }

    void writeHeader(CObjectFile& file, int indent) const override;
    void writeFields(CObjectFile& file, int indent) const override;
    gloadStatus loadField(int token, gstr& value) override;
    // The text is tested for null, not for emptiness as the image name of ggraphBitmap is; what
    // counts is that a text was given.
    bool isComplete() const override { return !box_.isEmpty() && !text_.isNull() && style_.isSet(); }
    void draw(gdrawContext& dc) const override;
    void recalcBounds() override;
    grect getFrame() const override { return box_; }
    void moveHandle(int code, int32_t dx, int32_t dy) override { box_.moveHandle(code, dx, dy); }
    void transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV) override;
    void endGeometryChange() override;
    int beginCreate(int32_t x, int32_t y) override;
    int endCreate(bool moved) override;
    void drawCreateFeedback(gdrawContext& dc) const override;
    void setProperties(const gpropStatic& set, int id) override;
    void collectProperties(gdrawingProperties& record) const override;
    ggraphObject* clone(int32_t dx, int32_t dy, fscreen* screen, bool linkReferences) const override;
    // A group counts these answers and offers text editing only when exactly one of its members
    // says true.
    bool hasEditableText() const override { return true; }
    bool editText() override;
    // The returned count is added up by a group over its members, and log is shared by them, so
    // append to it and do not replace its content.
    int replaceText(const gscreenBatchChange& change, gstr& log) override;

private:
    grect box_;
    gstr text_;
    gtextInfo style_;
};

// BITMAP: an image of the image table by name (IMAGE) with its reference
// point (POSITION). A name the table lacks draws the placeholder.
class ggraphBitmap final : public ggraphObject {
public:
    explicit ggraphBitmap(fscreen* screen) noexcept : ggraphObject(screen) {}
    ggraphBitmap(const ggraphBitmap& source, int32_t dx, int32_t dy, fscreen* screen);

    const gstr& getImageName() const noexcept { return image_.name(); }
    gbitmap* getImage() const noexcept { return image_.image(); }

    void writeHeader(CObjectFile& file, int indent) const override;
    void writeFields(CObjectFile& file, int indent) const override;
    gloadStatus loadField(int token, gstr& value) override;
    // Only x_ is checked for the position, because it alone starts with the marker value; y_
    // starts at an ordinary 0 and cannot show whether it was set.
    bool isComplete() const override { return !image_.name().isEmpty() && x_ != grect::emptyCoordinate; }
    void draw(gdrawContext& dc) const override;
    void recalcBounds() override;
    int hitTest(int32_t x, int32_t y, bool reshape, bool bodyOnly) const override;
    bool isInsideRect(const grect& rect) const override;
    void moveHandle(int code, int32_t dx, int32_t dy) override;
    void transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV) override;
    void endGeometryChange() override;
    int beginCreate(int32_t x, int32_t y) override;
    void setProperties(const gpropStatic& set, int id) override;
    void collectProperties(gdrawingProperties& record) const override;
    ggraphObject* clone(int32_t dx, int32_t dy, fscreen* screen, bool linkReferences) const override;
    // Paired with imagesLoaded: this call comes before the images go, the other once they are
    // there again. Pointers obtained from getImage should not be kept across the pair.
    void imagesUnloading() override;
    void imagesLoaded(bool quiet) override;
    void collectImages() const override;

private:
    grect area() const;

    // emptyCoordinate marks a position not yet set, so it cannot serve as a real x coordinate.
    int32_t x_ = grect::emptyCoordinate;
    int32_t y_ = 0;
    gimageReference image_;
};

// 3D_RECT: BOUNDS and TYPE (1 HLINE to 9 DIALOG).
class ggraph3dRect final : public ggraphObject {
public:
    explicit ggraph3dRect(fscreen* screen) noexcept : ggraphObject(screen) {}
    ggraph3dRect(const ggraph3dRect& source, int32_t dx, int32_t dy, fscreen* screen);

    int getType() const noexcept { return type_; }

    void writeHeader(CObjectFile& file, int indent) const override;
    void writeFields(CObjectFile& file, int indent) const override;
    gloadStatus loadField(int token, gstr& value) override;
    // type_ starts at 0, which is no valid type, so an area whose TYPE was never given stays
    // incomplete.
    bool isComplete() const override { return !rect_.isEmpty() && type_ >= 1; }
    void draw(gdrawContext& dc) const override;
    void recalcBounds() override;
    int hitTest(int32_t x, int32_t y, bool reshape, bool bodyOnly) const override;
    grect getFrame() const override { return rect_; }
    void moveHandle(int code, int32_t dx, int32_t dy) override { rect_.moveHandle(code, dx, dy); }
    void transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV) override;
    void endGeometryChange() override;
    int beginCreate(int32_t x, int32_t y) override;
    // A group hands a gprop3dRect set only to members whose mask has this bit. Without it the
    // setProperties below would not be reached from a group.
    int getPropertyMask() const override { return mask3dRect; }
    void setProperties(const gprop3dRect& set, int id) override;
    void collectProperties(gdrawingProperties& record) const override;
    ggraphObject* clone(int32_t dx, int32_t dy, fscreen* screen, bool linkReferences) const override;

private:
    grect rect_;
    int type_ = 0;
};
