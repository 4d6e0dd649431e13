/*
 * Turns JSON text into block lines, all or nothing. parseBlockLines parses the text with a bound
 * on nesting, then hands each array element to readLine, which checks it and fills one line. The
 * first fault ends the reading, and fail words it with the element's index. Lines gather in a
 * local vector and reach the caller only once the whole document has passed.
 */
#include "game/play/bots/parseBlockLines.h"

#include <rapidjson/document.h>

#include "engine/io/BoundedJson.h"
#include "game/play/model/spBlock.h"
#include "game/progress/spItemType.h"

namespace {

bool fail(std::string& error, size_t line, const std::string& what) {
    error = "line " + std::to_string(line) + ": " + what;
    return false;
}

// Both members are optional: without "bars" the line has no bars, without "cells" it stays empty.
// Each type is tested before the value is read, because rapidjson's getters assert on a wrong
// type.
bool readLine(const rapidjson::Value& value, size_t index, SBLOCKLINE& line, std::string& error) {
    if (!value.IsObject()) return fail(error, index, "not an object");
    const auto bars = value.FindMember("bars");
    if (bars != value.MemberEnd()) {
        if (!bars->value.IsArray() || bars->value.Size() != 4)
            return fail(error, index, "\"bars\" must be an array of 4 booleans");
        for (rapidjson::SizeType k = 0; k < 4; ++k) {
            if (!bars->value[k].IsBool()) return fail(error, index, "a bar is not a boolean");
            line.bars[k] = bars->value[k].GetBool();
        }
    }
    const auto cells = value.FindMember("cells");
    if (cells == value.MemberEnd()) return true;
    if (!cells->value.IsArray() || cells->value.Size() != 5)
        return fail(error, index, "\"cells\" must be an array of 5 cells");
    for (rapidjson::SizeType col = 0; col < 5; ++col) {
        const rapidjson::Value& cell = cells->value[col];
        if (!cell.IsArray() || cell.Empty() || cell.Size() > 2 || !cell[0].IsInt())
            return fail(error, index, "a cell must be [kind, value]");
        const int kind = cell[0].GetInt();
        int number = 0;
        if (cell.Size() == 2) {
            if (!cell[1].IsInt()) return fail(error, index, "a cell value is not an integer");
            number = cell[1].GetInt();
        }
        if (kind == CELL_BLOCK && (number < 1 || number > spBlock::MAX_NUMBER))
            return fail(error, index, "a block number must be 1..50");
        if (kind == CELL_ITEM && !isItemType(number))
            return fail(error, index, "an item type must be 0..7");
        if (kind < CELL_EMPTY || kind > CELL_ITEM)
            return fail(error, index, "a cell kind must be 0, 1 or 2");
        // An empty cell drops whatever number came with it, so [0, 7] is stored with value 0.
        line.cells[col] = {kind, kind == CELL_EMPTY ? 0 : number};
    }
    return true;
}

}  // namespace

bool parseBlockLines(std::string_view json, std::vector<SBLOCKLINE>& out, std::string& error) {
    out.clear();
    rapidjson::Document doc;
    // Outside text: its nesting must not decide the depth of our stack.
    if (std::string why; !engine::parseBoundedJson(doc, json, &why)) {
        error = "not JSON: " + why;
        return false;
    }
    if (!doc.IsArray()) {
        error = "expected an array of lines";
        return false;
    }
    std::vector<SBLOCKLINE> lines;
    lines.reserve(doc.Size());
    for (rapidjson::SizeType i = 0; i < doc.Size(); ++i) {
        SBLOCKLINE line;
        if (!readLine(doc[i], i, line, error)) return false;
        lines.push_back(line);
    }
    out = std::move(lines);
    return true;
}
