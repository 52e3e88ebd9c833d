package pellavo;

import flash.display.Sprite;
import flash.text.TextField;

/** One character on the stage with the pinyin above it (none for punctuation). **/
typedef Cell = {
	var ch:String;
	var py:String;
	var han:Bool;
}

/** Sizes for a block of rows, worked out once so every row matches. **/
typedef Metrics = {
	var cell:Float;
	var charSize:Float;
	var pySize:Float;
	var rowHeight:Float;
}

/**
	Lines of text with pinyin over each character, laid out in cells. A lesson
	line comes as {t: text, p: "syllables separated by spaces"}, one syllable
	for each Chinese character in order.
**/
class Ruby {
	// Average advance of a pinyin letter, in ems, with room for tone marks.
	static inline var LETTER = 0.6;

	public static function isHan(ch:String):Bool {
		var code = ch.charCodeAt(0);
		return code >= 0x3400 && code <= 0x9FFF;
	}

	public static function cells(line:Dynamic):Array<Cell> {
		var text:String = line.t;
		var syllables = [for (s in (line.p : String).split(" ")) if (s != "") s];
		var out:Array<Cell> = [];
		var next = 0;
		for (i in 0...text.length) {
			var ch = text.charAt(i);
			if (ch == " ")
				continue;
			var han = isHan(ch);
			out.push({ch: ch, py: han && next < syllables.length ? syllables[next++] : "", han: han});
		}
		return out;
	}

	/** Width of a row in cells; punctuation takes half a cell. **/
	public static function units(row:Array<Cell>):Float {
		var sum = 0.0;
		for (c in row)
			sum += c.han ? 1 : 0.5;
		return sum;
	}

	static function hanCount(row:Array<Cell>):Int {
		var n = 0;
		for (c in row)
			if (c.han)
				n++;
		return n;
	}

	/**
		Splits a line at its punctuation into `parts` rows of about equal
		length (1, 2 or 4); a piece too short to stand alone stays whole.
	**/
	public static function split(row:Array<Cell>, parts:Int):Array<Array<Cell>> {
		if (parts <= 1)
			return [row];
		var best = -1;
		var bestDiff = 1e9;
		var total = hanCount(row);
		var before = 0;
		for (i in 0...row.length - 1) {
			if (row[i].han) {
				before++;
				continue;
			}
			if (!row[i + 1].han)
				continue; // a break goes after the last mark of a run
			var diff = Math.abs(total - 2 * before);
			if (before >= 3 && total - before >= 3 && diff < bestDiff) {
				best = i;
				bestDiff = diff;
			}
		}
		if (best < 0)
			return [row];
		var left = row.slice(0, best + 1);
		var right = row.slice(best + 1);
		return split(left, Std.int(parts / 2)).concat(split(right, Std.int(parts / 2)));
	}

	/**
		Wraps running text into rows of at most `width` cells; punctuation
		never starts a row, it hangs at the end of the row before.
	**/
	public static function wrap(cells:Array<Cell>, width:Float):Array<Array<Cell>> {
		var rows:Array<Array<Cell>> = [];
		var row:Array<Cell> = [];
		var used = 0.0;
		for (c in cells) {
			var w = c.han ? 1 : 0.5;
			if (c.han && used + w > width && row.length > 0) {
				rows.push(row);
				row = [];
				used = 0;
			}
			row.push(c);
			used += w;
		}
		if (row.length > 0)
			rows.push(row);
		return rows;
	}

	public static function fit(rows:Array<Array<Cell>>, width:Float, height:Float, maxCell:Float):Metrics {
		var widest = 1.0;
		var longest = 1;
		for (row in rows) {
			widest = Math.max(widest, units(row));
			for (c in row)
				if (c.py.length > longest)
					longest = c.py.length;
		}
		var cell = Math.min(maxCell, width / widest);
		var m:Metrics = null;
		while (true) {
			var py = Math.min(cell * 0.36, cell * 0.96 / (longest * LETTER));
			m = {
				cell: cell,
				charSize: cell * 0.74,
				pySize: py,
				rowHeight: py * 1.3 + cell * 0.74 * 1.25 + cell * 0.1
			};
			if (rows.length * m.rowHeight <= height || cell < 12)
				break;
			cell *= 0.95;
		}
		return m;
	}

	/** Of the ways to split `lines` into rows, the one with the largest characters. **/
	public static function bestRows(lines:Array<Array<Cell>>, width:Float, height:Float, maxCell:Float):Array<Array<Cell>> {
		var choices:Array<{rows:Array<Array<Cell>>, size:Float}> = [];
		var largest = 0.0;
		for (parts in [1, 2, 4]) {
			var rows:Array<Array<Cell>> = [];
			for (line in lines)
				rows = rows.concat(split(line, parts));
			var size = fit(rows, width, height, maxCell).charSize;
			choices.push({rows: rows, size: size});
			largest = Math.max(largest, size);
		}
		// Verse reads better one short line to a row: more rows win a near tie.
		var best = choices[0];
		for (choice in choices)
			if (choice.size >= largest * 0.97 && (best.size < largest * 0.97 || choice.rows.length > best.rows.length))
				best = choice;
		return best.rows;
	}
}

/** A row of characters with their pinyin, drawn from its left edge. **/
class RubyRow extends Sprite {
	/** The Chinese characters of the row, in reading order. **/
	public var chars(default, null):Array<TextField> = [];

	/** Pinyin for each entry of `chars`. **/
	public var syllables(default, null):Array<TextField> = [];

	var marks:Array<TextField> = [];

	public var rowWidth(default, null):Float;

	public function new(row:Array<Cell>, m:Metrics, color:Int, pyColor:Int) {
		super();
		var x = 0.0;
		var charTop = m.pySize * 1.3;
		for (c in row) {
			var w = c.han ? m.cell : m.cell * 0.5;
			var field = Ui.text(c.ch, m.charSize, color);
			if (c.han) {
				field.x = x + (w - field.width) / 2;
				chars.push(field);
				var py = Ui.text(c.py, m.pySize, pyColor);
				py.x = x + (w - py.width) / 2;
				py.y = 0;
				addChild(py);
				syllables.push(py);
			} else {
				// Chinese punctuation sits in the left half of its square.
				field.x = x - m.charSize * 0.12;
				marks.push(field);
			}
			field.y = charTop;
			addChild(field);
			x += w;
		}
		rowWidth = x;
	}

	/** Colours character `index` (and its pinyin). **/
	public function paint(index:Int, color:Int, pyColor:Int):Void {
		Ui.recolor(chars[index], color);
		Ui.recolor(syllables[index], pyColor);
	}

	public function paintAll(color:Int, pyColor:Int):Void {
		for (i in 0...chars.length)
			paint(i, color, pyColor);
		for (mark in marks)
			Ui.recolor(mark, color);
	}
}
