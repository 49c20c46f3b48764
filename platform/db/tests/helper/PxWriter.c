/* Writes a Paradox table with pxlib, an independent writer, for the reader tests.
   Usage: px_writer OUT.DB ROWS.TSV
   Each line of ROWS.TSV: sifra TAB naziv TAB code TAB price TAB year-month-day
   (texts already in code page 1250; price 0 and date 0-0-0 are blanks).

   Usage: px_writer --fields SPEC OUT.DB ROWS.TSV
   A table of any layout: SPEC names the fields in order, NAME:TYPE separated by
   commas, TYPE one of An (alpha of n), S (short), I (long), + (autoincrement),
   N (number), $ (money), D (date). Each line of ROWS.TSV gives the values
   in that order, TAB-separated: texts in code page 1250, numbers with a full
   stop, dates year-month-day; an empty value is a blank.

   Usage: px_writer --keyed OUT.DB ROWS.TSV
   The first table, its header then marked as a keyed table whose first field
   is the primary key (the rows must come in its order). */
#include <paradox.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define MAX_FIELDS 64

static int write_fixed(const char* out, const char* rows)
{
    FILE* in = fopen(rows, "rb");
    if (!in) return 3;
    pxdoc_t* doc = PX_new();
    /* pxlib owns the field table and names and frees them itself. */
    static const char* names[6] = {"Sifra", "Naziv", "Code", "Cijena1", "Datum", "Kolicina"};
    static const char types[6] = {pxfAlpha, pxfAlpha, pxfLong, pxfNumber, pxfDate, pxfShort};
    static const int sizes[6] = {40, 60, 4, 8, 4, 2};
    pxfield_t* fields = (pxfield_t*)malloc(6 * sizeof(pxfield_t));
    for (int i = 0; i < 6; ++i) {
        fields[i].px_fname = strdup(names[i]);
        fields[i].px_ftype = types[i];
        fields[i].px_flen = sizes[i];
        fields[i].px_fdc = 0;
    }
    if (!doc || PX_create_file(doc, fields, 6, out, pxfFileTypNonIndexDB) < 0) return 4;
    PX_set_parameter(doc, "codepage", "1250");
    char line[512];
    char rec[118];
    while (fgets(line, sizeof line, in)) {
        char* sifra = strtok(line, "\t");
        char* naziv = strtok(NULL, "\t");
        char* code = strtok(NULL, "\t");
        char* price = strtok(NULL, "\t");
        char* date = strtok(NULL, "\t\n");
        int y = 0, m = 0, d = 0;
        if (!sifra || !naziv || !code || !price || !date) return 5;
        memset(rec, 0, sizeof rec);
        PX_put_data_alpha(doc, rec, 40, sifra);
        PX_put_data_alpha(doc, rec + 40, 60, naziv);
        PX_put_data_long(doc, rec + 100, 4, atoi(code));
        if (atof(price) != 0) PX_put_data_double(doc, rec + 104, 8, atof(price));
        if (sscanf(date, "%d-%d-%d", &y, &m, &d) == 3 && y != 0)
            PX_put_data_long(doc, rec + 112, 4, (int)(PX_GregorianToSdn(y, m, d) - 1721425));
        PX_put_data_short(doc, rec + 116, 2, (short)-atoi(code));
        if (PX_put_record(doc, rec) < 0) return 6;
    }
    fclose(in);
    PX_close(doc);
    PX_delete(doc);
    return 0;
}

/* The next TAB-separated value of a line (empty values kept), or NULL at its end. */
static char* next_value(char** cursor)
{
    char* start = *cursor;
    if (!start) return NULL;
    char* end = strpbrk(start, "\t\r\n");
    if (end && *end == '\t') {
        *end = 0;
        *cursor = end + 1;
    } else {
        if (end) *end = 0;
        *cursor = NULL;
    }
    return start;
}

static int write_spec(const char* spec, const char* out, const char* rows)
{
    FILE* in = fopen(rows, "rb");
    if (!in) return 3;
    char* copy = strdup(spec);
    char types[MAX_FIELDS];
    int sizes[MAX_FIELDS], offsets[MAX_FIELDS];
    pxfield_t* fields = (pxfield_t*)malloc(MAX_FIELDS * sizeof(pxfield_t));
    int n = 0, width = 0;
    for (char* item = strtok(copy, ","); item; item = strtok(NULL, ",")) {
        char* colon = strchr(item, ':');
        if (!colon || n == MAX_FIELDS) return 7;
        *colon = 0;
        char t = colon[1];
        int size = 0;
        switch (t) {
            case 'A':
                types[n] = pxfAlpha;
                size = atoi(colon + 2);
                break;
            case 'S':
                types[n] = pxfShort;
                size = 2;
                break;
            case 'I':
                types[n] = pxfLong;
                size = 4;
                break;
            case '+':
                types[n] = pxfAutoInc;
                size = 4;
                break;
            case 'N':
                types[n] = pxfNumber;
                size = 8;
                break;
            case '$':
                types[n] = pxfCurrency;
                size = 8;
                break;
            case 'D':
                types[n] = pxfDate;
                size = 4;
                break;
            default: return 7;
        }
        if (size <= 0) return 7;
        fields[n].px_fname = strdup(item);
        fields[n].px_ftype = types[n];
        fields[n].px_flen = size;
        fields[n].px_fdc = 0;
        sizes[n] = size;
        offsets[n] = width;
        width += size;
        ++n;
    }
    free(copy);
    pxdoc_t* doc = PX_new();
    if (!doc || n == 0 || PX_create_file(doc, fields, n, out, pxfFileTypNonIndexDB) < 0) return 4;
    PX_set_parameter(doc, "codepage", "1250");
    char line[4096];
    char* rec = (char*)malloc((size_t)width);
    while (fgets(line, sizeof line, in)) {
        memset(rec, 0, (size_t)width);
        char* cursor = line;
        for (int i = 0; i < n; ++i) {
            char* v = next_value(&cursor);
            if (!v || !*v) continue;
            char* at = rec + offsets[i];
            int y = 0, m = 0, d = 0;
            switch (types[i]) {
                case pxfAlpha: PX_put_data_alpha(doc, at, sizes[i], v); break;
                case pxfShort: PX_put_data_short(doc, at, 2, (short)atoi(v)); break;
                case pxfLong:
                case pxfAutoInc: PX_put_data_long(doc, at, 4, atoi(v)); break;
                case pxfNumber:
                case pxfCurrency: PX_put_data_double(doc, at, 8, atof(v)); break;
                case pxfDate:
                    if (sscanf(v, "%d-%d-%d", &y, &m, &d) == 3 && y != 0)
                        PX_put_data_long(doc, at, 4, (int)(PX_GregorianToSdn(y, m, d) - 1721425));
                    break;
            }
        }
        if (PX_put_record(doc, rec) < 0) return 6;
    }
    free(rec);
    fclose(in);
    PX_close(doc);
    PX_delete(doc);
    return 0;
}

/* Marks a written table as keyed on its first field: file type 0, one key field. */
static int mark_keyed(const char* path)
{
    FILE* f = fopen(path, "r+b");
    if (!f) return 5;
    const unsigned char keyed = 0, keyFields[2] = {1, 0};
    int ok = fseek(f, 0x04, SEEK_SET) == 0 && fwrite(&keyed, 1, 1, f) == 1 && fseek(f, 0x23, SEEK_SET) == 0 &&
             fwrite(keyFields, 1, 2, f) == 2;
    return fclose(f) == 0 && ok ? 0 : 5;
}

int main(int argc, char** argv)
{
    if (argc == 3) return write_fixed(argv[1], argv[2]);
    if (argc == 4 && strcmp(argv[1], "--keyed") == 0) {
        int rc = write_fixed(argv[2], argv[3]);
        return rc ? rc : mark_keyed(argv[2]);
    }
    if (argc == 5 && strcmp(argv[1], "--fields") == 0) return write_spec(argv[2], argv[3], argv[4]);
    return 2;
}
