"""Writes every comic resource: the bubble frame and the story screen's
layout, the page pictures, the story files and the texts."""
import frame
import pages
import stories

if __name__ == "__main__":
    frame.main()
    pages.main()
    stories.main()
