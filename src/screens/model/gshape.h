/*
 * Defines the interface through which an indicator handles its figure, and the six concrete
 * figures behind it. A shape comes from one of the factories; it then gets its geometry either
 * from beginCreate, moveHandle and endCreate, or from loadField followed by afterLoad. While it is
 * edited, a gtransform passed to the calls shows the pending change, and endGeometryChange makes
 * it permanent. Handle codes link the calls: hitTest and beginCreate return them, getHandlePoint
 * and moveHandle take them. Rectangles and ellipses share a base class, and the line and spline
 * leave their arithmetic to the geometry types.
 */
#pragma once

#include "foundation/gobjectPool.h"
#include "screens/model/grect.h"
#include "screens/model/gshapeGeometry.h"
#include "screens/model/gtransform.h"
#include "store/gstorable.h"

#include <cstdint>
#include <memory>

class CObjectFile;
class gdrawContext;
class gindObjectInfo;

// The figure a bistate or multistate indicator draws: only its geometry.
// The look of each state is a per-state record (of the variant the shape
// makes) that the indicator owns and hands to every call with the state
// being shown. The header line of the indicator carries the shape's
// keyword as its value; its one field (BOUNDS, POINTS or POSITION) is
// written among the indicator's fields.
class gshape : public gpooled {
public:
    // Has to be virtual because the factories and clone hand out shapes as pointers to gshape, and
    // they are destroyed through that type.
    virtual ~gshape() = default;

    // Creation at the pressed point; the handle code the drag moves.
    virtual int beginCreate(int32_t x, int32_t y) = 0;
    // The record type has to suit the shape, because the shape reads its own part of it: line and
    // fill for a rectangle, text for a text box, image for a picture. The caller owns the new
    // record.
    virtual std::unique_ptr<gindObjectInfo> makeStateRecord() const = 0;
    // The painted area in the state of the record.
    virtual grect getBounds(const gindObjectInfo& record, const gtransform& t) const = 0;
    // title: what stands for '%' in a text record.
    virtual void draw(gdrawContext& dc, const gindObjectInfo& record, const gstrSlice& title,
                      const gtransform& t) const = 0;
    // Must write the keyword that makeShapeByKeyword turns back into the same class.
    virtual void writeKind(CObjectFile& file, int ending) const = 0;
    // Returns 0 for a miss, 1 for the body and otherwise the code of the handle that was hit.
    // bodyOnly skips the handles; reshape matters only to the spline, where it makes the control
    // points available.
    virtual int hitTest(int32_t x, int32_t y, const gindObjectInfo& record, const gtransform& t, bool reshape,
                        bool bodyOnly) const = 0;
    // Gives the stored position of a handle. Shapes whose handles are not the corners of getFrame
    // have to override it.
    virtual void getHandlePoint(int code, int32_t& x, int32_t& y) const;
    // The stored geometry without pen width or pending transform, unlike getBounds.
    virtual grect getFrame() const = 0;
    virtual bool isInsideRect(const grect& rect, const gindObjectInfo& record, const gtransform& t) const;
    // True only for the picture, whose look depends on images held outside the shape.
    virtual bool usesImages() const { return false; }
    virtual void drawHandles(gdrawContext& dc, bool reshape) const;
    // Moves the stored geometry directly. During a drag the sides of a rectangle may change
    // places; they are put in order by endGeometryChange, not here.
    virtual void moveHandle(int code, int32_t dx, int32_t dy) = 0;
    // cx2 and cy2 are twice the centre, which keeps a centre between two units exact: sides at 10
    // and 15 give 25 instead of a rounded 12.
    virtual void transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV) = 0;
    // Folds the transform into the stored coordinates. The caller must stop passing the same
    // transform afterwards, or the change would be applied twice.
    virtual void endGeometryChange(const gtransform& t) = 0;
    // Called when the drag of a creation ends. 0 means the figure is finished; another value is
    // the handle code with which creation goes on, as the spline does after its first node.
    virtual int endCreate(bool) { return 0; }
    // Does nothing except in the text box, which has no outline of its own to show its size while
    // it is being dragged.
    virtual void drawCreateFeedback(gdrawContext&) const {}
    virtual int toolAfterCreate() const { return 0; }
    // Makes an independent copy, shifted by dx and dy in stored coordinates and owned by the
    // caller.
    virtual std::unique_ptr<gshape> clone(int32_t dx, int32_t dy) const = 0;
    // Writes nothing while isComplete is false, so an unfinished shape leaves no half-made field
    // behind.
    virtual void writeFields(CObjectFile& file, int indent) const = 0;
    // The shape's one key; 2 for any other.
    virtual gloadStatus loadField(int token, gstr& value) = 0;
    // Has to be called after the fields are loaded: the spline derives its handle numbering here,
    // and loadField does not do it.
    virtual void afterLoad() {}
    // Tells whether the geometry has been set, by creation or by loading. It says nothing about
    // the state records.
    virtual bool isComplete() const = 0;
};

// The shape of a keyword (BITMAP, ELLIPSE, LINE, RECTANGLE, SPLINE, TEXT),
// null for any other.
std::unique_ptr<gshape> makeShapeByKeyword(int token);
// The shape of the indicator tools' sub-kind: 0 line, 1 spline, 2
// rectangle, 3 ellipse, 4 text, 5 picture; null for any other.
std::unique_ptr<gshape> makeShapeByTool(int subKind);

// Rectangles and ellipses: BOUNDS.
class gshapeFilled : public gshape {
public:
    int beginCreate(int32_t x, int32_t y) override;
    std::unique_ptr<gindObjectInfo> makeStateRecord() const override;
    grect getBounds(const gindObjectInfo& record, const gtransform& t) const override;
    int hitTest(int32_t x, int32_t y, const gindObjectInfo& record, const gtransform& t, bool reshape,
                bool bodyOnly) const override;
    grect getFrame() const override { return rect_; }
    void moveHandle(int code, int32_t dx, int32_t dy) override { rect_.moveHandle(code, dx, dy); }
    void transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV) override;
    // Normalising here settles a drag that pulled one side past the other, so corner codes match
    // the visible corners for the next edit.
    void endGeometryChange(const gtransform& t) override { rect_ = t.rect(rect_).normalized(); }
    void writeFields(CObjectFile& file, int indent) const override;
    gloadStatus loadField(int token, gstr& value) override;
    bool isComplete() const override { return !rect_.isEmpty(); }

protected:
    // The one point in which hit testing differs between the two figures. It is asked for the
    // outer area and, when there is no fill, for the inner one too, so it must work for any
    // rectangle given and not just rect_.
    virtual bool figureContains(const grect& r, int32_t x, int32_t y) const = 0;

    // Empty until created or loaded, and that emptiness is what loadField, writeFields and
    // isComplete go by. Its sides may be out of order during a drag.
    grect rect_;
};

class gshapeRectangle final : public gshapeFilled {
public:
    void draw(gdrawContext& dc, const gindObjectInfo& record, const gstrSlice& title,
              const gtransform& t) const override;
    void writeKind(CObjectFile& file, int ending) const override;
    std::unique_ptr<gshape> clone(int32_t dx, int32_t dy) const override;

private:
    bool figureContains(const grect& r, int32_t x, int32_t y) const override { return r.contains(x, y); }
};

class gshapeEllipse final : public gshapeFilled {
public:
    void draw(gdrawContext& dc, const gindObjectInfo& record, const gstrSlice& title,
              const gtransform& t) const override;
    void writeKind(CObjectFile& file, int ending) const override;
    std::unique_ptr<gshape> clone(int32_t dx, int32_t dy) const override;

private:
    // A press in a corner of the bounding box, outside the curve, misses the ellipse.
    bool figureContains(const grect& r, int32_t x, int32_t y) const override { return r.ellipseContains(x, y); }
};

// A straight line: POINTS.
class gshapeLine final : public gshape {
public:
    int beginCreate(int32_t x, int32_t y) override { return geometry_.beginCreate(x, y); }
    std::unique_ptr<gindObjectInfo> makeStateRecord() const override;
    grect getBounds(const gindObjectInfo& record, const gtransform& t) const override;
    void draw(gdrawContext& dc, const gindObjectInfo& record, const gstrSlice& title,
              const gtransform& t) const override;
    void writeKind(CObjectFile& file, int ending) const override;
    int hitTest(int32_t x, int32_t y, const gindObjectInfo& record, const gtransform& t, bool reshape,
                bool bodyOnly) const override;
    grect getFrame() const override { return geometry_.rect; }
    void drawHandles(gdrawContext& dc, bool reshape) const override;
    // Moves a corner of the rectangle only. Whether the line has changed to the other diagonal is
    // worked out later, in endGeometryChange.
    void moveHandle(int code, int32_t dx, int32_t dy) override { geometry_.rect.moveHandle(code, dx, dy); }
    void transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV) override;
    void endGeometryChange(const gtransform& t) override { geometry_.endGeometryChange(t); }
    std::unique_ptr<gshape> clone(int32_t dx, int32_t dy) const override;
    void writeFields(CObjectFile& file, int indent) const override;
    gloadStatus loadField(int token, gstr& value) override;
    bool isComplete() const override { return geometry_.isSet(); }

private:
    // Holds a rectangle and a flag for the diagonal the line follows, not two end points in the
    // order they were drawn.
    glineGeometry geometry_;
};

// A Bezier curve: POINTS, drawn in two strokes.
class gshapeSpline final : public gshape {
public:
    int beginCreate(int32_t x, int32_t y) override { return geometry_.beginCreate(x, y); }
    std::unique_ptr<gindObjectInfo> makeStateRecord() const override;
    grect getBounds(const gindObjectInfo& record, const gtransform& t) const override;
    void draw(gdrawContext& dc, const gindObjectInfo& record, const gstrSlice& title,
              const gtransform& t) const override;
    void writeKind(CObjectFile& file, int ending) const override;
    int hitTest(int32_t x, int32_t y, const gindObjectInfo& record, const gtransform& t, bool reshape,
                bool bodyOnly) const override;
    void getHandlePoint(int code, int32_t& x, int32_t& y) const override;
    // Passes a default transform, so the box is that of the stored curve.
    grect getFrame() const override { return geometry_.curveBox(gtransform()); }
    bool isInsideRect(const grect& rect, const gindObjectInfo& record, const gtransform& t) const override;
    void drawHandles(gdrawContext& dc, bool reshape) const override { geometry_.drawHandles(dc, reshape); }
    void moveHandle(int code, int32_t dx, int32_t dy) override { geometry_.moveHandle(code, dx, dy); }
    void transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV) override;
    void endGeometryChange(const gtransform& t) override { geometry_.endGeometryChange(t); }
    // Takes no notice of whether the pointer moved; what happens next depends on whether the
    // second node exists yet.
    int endCreate(bool) override { return geometry_.endCreate(); }
    int toolAfterCreate() const override { return 1; }
    std::unique_ptr<gshape> clone(int32_t dx, int32_t dy) const override;
    void writeFields(CObjectFile& file, int indent) const override;
    gloadStatus loadField(int token, gstr& value) override;
    // The points are loaded without the quadrant, and handle codes worked out from a stale
    // quadrant would name the wrong ends of the curve.
    void afterLoad() override { geometry_.computeQuadrant(); }
    bool isComplete() const override { return geometry_.isSet(); }

private:
    // Two nodes, each an end point with its control point, plus the quadrant derived from them.
    gsplineGeometry geometry_;
};

// A text box: BOUNDS; the text is the state record's.
class gshapeText final : public gshape {
public:
    int beginCreate(int32_t x, int32_t y) override;
    std::unique_ptr<gindObjectInfo> makeStateRecord() const override;
    grect getBounds(const gindObjectInfo& record, const gtransform& t) const override;
    void draw(gdrawContext& dc, const gindObjectInfo& record, const gstrSlice& title,
              const gtransform& t) const override;
    void writeKind(CObjectFile& file, int ending) const override;
    int hitTest(int32_t x, int32_t y, const gindObjectInfo& record, const gtransform& t, bool reshape,
                bool bodyOnly) const override;
    grect getFrame() const override { return box_; }
    void moveHandle(int code, int32_t dx, int32_t dy) override { box_.moveHandle(code, dx, dy); }
    void transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV) override;
    void endGeometryChange(const gtransform& t) override { box_ = t.rect(box_).normalized(); }
    int endCreate(bool moved) override;
    void drawCreateFeedback(gdrawContext& dc) const override;
    std::unique_ptr<gshape> clone(int32_t dx, int32_t dy) const override;
    void writeFields(CObjectFile& file, int indent) const override;
    gloadStatus loadField(int token, gstr& value) override;
    bool isComplete() const override { return !box_.isEmpty(); }

private:
    // Needs no fixed order of sides while being dragged: drawing and bounds normalise a copy, and
    // loading and endGeometryChange normalise the box itself.
    grect box_;
};

// A picture at a reference point: POSITION; the image is the state
// record's.
class gshapeBitmap final : public gshape {
public:
    int beginCreate(int32_t x, int32_t y) override;
    std::unique_ptr<gindObjectInfo> makeStateRecord() const override;
    grect getBounds(const gindObjectInfo& record, const gtransform& t) const override;
    void draw(gdrawContext& dc, const gindObjectInfo& record, const gstrSlice& title,
              const gtransform& t) const override;
    void writeKind(CObjectFile& file, int ending) const override;
    int hitTest(int32_t x, int32_t y, const gindObjectInfo& record, const gtransform& t, bool reshape,
                bool bodyOnly) const override;
    void getHandlePoint(int code, int32_t& x, int32_t& y) const override;
    // A frame without size, since the extent of the picture depends on the image in the record.
    grect getFrame() const override { return grect{x_, y_, x_, y_}; }
    bool isInsideRect(const grect& rect, const gindObjectInfo& record, const gtransform& t) const override;
    bool usesImages() const override { return true; }
    void drawHandles(gdrawContext& dc, bool reshape) const override;
    void moveHandle(int code, int32_t dx, int32_t dy) override;
    void transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV) override;
    void endGeometryChange(const gtransform& t) override;
    std::unique_ptr<gshape> clone(int32_t dx, int32_t dy) const override;
    void writeFields(CObjectFile& file, int indent) const override;
    gloadStatus loadField(int token, gstr& value) override;
    bool isComplete() const override { return x_ != grect::emptyCoordinate; }

private:
    // The record's image, else the placeholder, placed at the point; null
    // when there is neither.
    bool imageArea(const gindObjectInfo& record, const gtransform& t, grect& area) const;

    // x_ alone tells whether the picture is placed. Code that changes it must test for the marker
    // first, while y_ has no meaning until x_ is set.
    int32_t x_ = grect::emptyCoordinate;
    int32_t y_ = 0;
};
