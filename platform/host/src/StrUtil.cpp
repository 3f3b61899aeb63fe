/*
 * Splits text at a separator, one field per call, returning 1 for a field and 0 at the end. One
 * form advances a position, the other cuts the field off the source.
 */
#include <StrUtil.h>

int CStrUtil::GetNextField(CString& source, CString& field, char separator)
{
    int position = 0;
    if (!GetNextField(source, position, field, separator))
        return 0;
    if (position >= source.GetLength())
        source.Empty();
    else
        source = source.Mid(position);
    return 1;
}

int CStrUtil::GetNextField(const CString& source, int& position, CString& field, char separator)
{
    if (position < 0)
        position = 0;
    // A trailing separator adds no empty field: "a,b," gives "a" and "b", while "a,,b" gives an
    // empty one in the middle.
    if (position >= source.GetLength()) {
        field.Empty();
        return 0;
    }
    int at = source.Find(separator, position);
    if (at < 0) {
        field = source.Mid(position);
        position = source.GetLength();
    } else {
        field = source.Mid(position, at - position);
        position = at + 1;
    }
    return 1;
}
